#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

#include "platform/render/RayCast.h"

namespace cc {

class GameObject;
class World;

// The world object a tap along the ray lands on: the nearest one with an
// enabled tap target (a collider) whose shape the ray meets, preferring
// objects that act on taps (see `answersTaps`) to those that only stand in
// the way. Screen widgets
// are not in the world and are left out. Objects whose tap target is not a
// collider are met at their drawn shape (ShapeRenderer, primitive tag), or at
// a unit box grown by their scale.
GameObject* pickTapTarget(const World& world, const Ray& ray);

// For a player without a pointer (controller A, Enter): the world object
// that acts on taps nearest the middle of the view, among those whose middle
// is in front of the camera and on screen; null when none is in view.
GameObject* tapTargetInView(const World& world, const glm::mat4& viewProjection);

// Whether a component of the object acts on a tap.
bool answersTaps(const GameObject& object);

// Where the ray meets one object's tap shape, if it does.
std::optional<float> tapDistance(const GameObject& object, const Ray& ray);

}  // namespace cc
