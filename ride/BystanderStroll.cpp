#include "ride/BystanderStroll.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

void BystanderStroll::describe(ClassBuilder<BystanderStroll>& c) {
  c.field("from", &BystanderStroll::from)
      .field("to", &BystanderStroll::to)
      .field("speed", &BystanderStroll::speed)
      .property("strolling", &BystanderStroll::strolling);
}

// Standing free on the platform: not parented to anything and, where the
// figure has a body, still carried kinematically (a crash lets it go).
bool BystanderStroll::stillOnItsFeet() const {
  if (gameObject().transform().parent()) return false;
  const Rigidbody* body = gameObject().getComponent<Rigidbody>();
  return !body || body->isKinematic;
}

void BystanderStroll::faceAlong(const glm::vec3& direction) {
  const float heading = std::atan2(direction.x, direction.z);
  transform().setRotation(glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void BystanderStroll::update() {
  if (!strolling_) return;
  if (!stillOnItsFeet()) {
    strolling_ = false;
    return;
  }
  const float step = speed * static_cast<float>(world().time().deltaTime());
  if (step <= 0.0f) return;
  const glm::vec3 at = transform().position();
  const glm::vec3 end = towardsTo_ ? to : from;
  const glm::vec3 offset = end - at;
  const float left = glm::length(offset);
  if (left <= step) {
    // At the end of the lane: turn and walk back.
    transform().setPosition(end);
    towardsTo_ = !towardsTo_;
    const glm::vec3 back = (towardsTo_ ? to : from) - end;
    if (glm::length(back) > 0.0f) faceAlong(back);
    return;
  }
  const glm::vec3 direction = offset / left;
  transform().setPosition(at + direction * step);
  faceAlong(direction);
}

}  // namespace cc
