/*
 * Passes a body's pushes and questions on to the physics system and simulates nothing itself. Both
 * push methods only append to pushes_, so pushes wait there in call order. Enabling enlists the
 * body with PhysicsSystem and disabling dismisses it, while isSleeping and motion ask that system
 * for its view of the body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace cc {

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("constraints", &Rigidbody::constraints)
      .field("interpolation", &Rigidbody::interpolation)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .property("isSleeping", &Rigidbody::isSleeping);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  Push push;
  push.vector = force;
  push.mode = mode;
  pushes_.push_back(push);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  Push push;
  push.explosion = true;
  push.vector = centre;
  push.force = force;
  push.radius = radius;
  push.upwardsModifier = upwardsModifier;
  push.mode = mode;
  pushes_.push_back(push);
}

// A world without a physics system answers false here and Static in motion(), because both look
// the system up with a null check.
bool Rigidbody::isSleeping() const {
  const PhysicsSystem* physics = world().findSystem<PhysicsSystem>();
  return physics && physics->isSleeping(*this);
}

BodyMotion Rigidbody::motion() const {
  const PhysicsSystem* physics = world().findSystem<PhysicsSystem>();
  return physics ? physics->motionOf(*this) : BodyMotion::Static;
}

void Rigidbody::onEnable() {
  world().system<PhysicsSystem>().enlist(*this);
}

// Waiting pushes are dropped too, so a body enabled again later does not start with forces from
// before.
void Rigidbody::onDisable() {
  pushes_.clear();
  world().system<PhysicsSystem>().dismiss(*this);
}

}  // namespace cc
