/*
 * Finds the world object that a tap is meant for, either along a ray from the pointer or, without
 * a pointer, by closeness to the middle of the view. Both searches walk the world's objects, skip
 * inactive ones and screen widgets, and ask answersTaps() whether an object acts on a tap. The ray
 * search measures each candidate with tapDistance(), where an empty optional means a miss. Nothing
 * is stored between calls.
 */
#include "app/window/input/WorldPicking.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

// An empty value is a miss and loses to a hit; two misses stay a miss.
std::optional<float> nearer(std::optional<float> a, std::optional<float> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

std::optional<float> colliderDistance(const Collider& collider, const Ray& ray) {
  const Transform& t = collider.transform();
  const auto shape = collider.shapeFor(t.lossyScale());
  // Collider shapes are already scaled: their frame only moves and turns.
  const glm::mat4 frame =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  switch (shape.kind) {
    case ShapeKind::Box:
      return rayHitsBoxIn(ray, frame, shape.center, shape.halfExtents);
    case ShapeKind::Sphere:
      // The centre may be offset from the object, so it has to be moved and turned with it; the
      // radius is unaffected by either.
      return rayHitsSphere(ray, glm::vec3(frame * glm::vec4(shape.center, 1.0f)), shape.radius);
    case ShapeKind::Capsule: {
      // Close enough for a finger: the box around the capsule.
      glm::vec3 half(shape.radius);
      // The long side is at least the radius. Radius 0.5 and height 2 along axis 1 give half sizes
      // (0.5, 1, 0.5); height 0.6 gives 0.5 all round. Clamping the axis keeps the index inside
      // the vector.
      half[std::clamp(shape.axis, 0, 2)] = std::max(shape.height * 0.5f, shape.radius);
      return rayHitsBoxIn(ray, frame, shape.center, half);
    }
    case ShapeKind::Plane:
    case ShapeKind::None:
      return std::nullopt;
  }
  return std::nullopt;
}

bool hasTapTarget(const GameObject& object) {
  for (const Component* component : object.components()) {
    if (component->isActiveAndEnabled() && component->isTapTarget()) return true;
  }
  return false;
}

std::optional<float> drawnShapeDistance(const GameObject& object, const Ray& ray) {
  // Unlike the collider frame this one includes the scale, since the bounds tested in it are
  // local.
  const glm::mat4 frame = object.transform().localToWorld();
  std::optional<float> best;
  bool hasShape = false;
  for (const ShapeRenderer* shape : object.getComponents<ShapeRenderer>()) {
    // Disabled renderers don't count as shapes: if all are disabled, the unit box below is used.
    if (!shape->enabled()) continue;
    hasShape = true;
    const LocalBounds bounds = shape->localBounds();
    best = nearer(best, rayHitsBoxIn(ray, frame, bounds.center, bounds.halfExtents));
  }
  // Once an enabled shape exists, missing it is final and the unit box is not tried.
  if (hasShape) return best;
  // Tagged primitives and bare objects: the unit box their scale grows.
  return rayHitsBoxIn(ray, frame, glm::vec3(0.0f), glm::vec3(0.5f));
}

}  // namespace

std::optional<float> tapDistance(const GameObject& object, const Ray& ray) {
  std::optional<float> best;
  bool colliders = false;
  bool otherTargets = false;
  for (const Component* component : object.components()) {
    if (!component->isActiveAndEnabled() || !component->isTapTarget()) continue;
    if (const auto* collider = dynamic_cast<const Collider*>(component)) {
      colliders = true;
      best = nearer(best, colliderDistance(*collider, ray));
    } else {
      otherTargets = true;
    }
  }
  // Colliders have the last word: if the ray misses them, the drawn shape is not tried, even when
  // another tap target is present.
  if (!colliders && otherTargets) return drawnShapeDistance(object, ray);
  return best;
}

// The component that acts need not be the one that is hit: a collider can take the ray while
// another component answers.
bool answersTaps(const GameObject& object) {
  for (const Component* component : object.components()) {
    if (component->isActiveAndEnabled() && component->answersTaps()) return true;
  }
  return false;
}

GameObject* pickTapTarget(const World& world, const Ray& ray) {
  // The nearest object that acts on a tap wins; only when the ray meets none
  // does the nearest collider of all take the tap. A ride is full of
  // colliders (the cars, the trigger volumes around the train) that would
  // otherwise swallow every tap on a board beyond them.
  GameObject* picked = nullptr;
  float nearest = 0.0f;
  bool pickedAnswers = false;
  for (GameObject* object : world.objects()) {
    if (!object->activeInHierarchy() || object->getComponent<UIRect>()) continue;
    const std::optional<float> distance = tapDistance(*object, ray);
    if (!distance) continue;
    const bool answers = answersTaps(*object);
    // Acting on taps outranks distance. A car at 3 that doesn't answer loses to a board at 8 that
    // does, in whichever order they come; between equals the nearer wins, and a tie keeps the
    // first.
    const bool better =
        !picked || (answers && !pickedAnswers) || (answers == pickedAnswers && *distance < nearest);
    if (better) {
      picked = object;
      nearest = *distance;
      pickedAnswers = answers;
    }
  }
  return picked;
}

GameObject* tapTargetInView(const World& world, const glm::mat4& viewProjection) {
  GameObject* best = nullptr;
  float bestOffset = 0.0f;
  for (GameObject* object : world.objects()) {
    if (!object->activeInHierarchy() || object->getComponent<UIRect>()) continue;
    if (!answersTaps(*object) || !hasTapTarget(*object)) continue;
    const glm::vec4 clip = viewProjection * glm::vec4(object->transform().position(), 1.0f);
    // Points level with or behind the eye have no place on screen, and dividing by a negative w
    // would mirror them into view.
    if (clip.w <= 0.0f) continue;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) continue;
    // Only the object's position is measured and no ray is cast, so something standing in front
    // does not rule it out.
    const float offset = glm::length(ndc);
    if (!best || offset < bestOffset) {
      best = object;
      bestOffset = offset;
    }
  }
  return best;
}

}  // namespace cc
