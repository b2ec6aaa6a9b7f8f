/*
 * Stores the load reported for a coupling, compares loads with its limits, and enlists the joint
 * with the physics system while it is enabled. Comparing doesn't break anything: the caller
 * decides to call breakApart().
 */
#include "platform/physics/ConfigurableJoint.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

void ConfigurableJoint::describe(ClassBuilder<ConfigurableJoint>& c) {
  c.field("connectedBody", &ConfigurableJoint::connectedBody)
      .field("breakForce", &ConfigurableJoint::breakForce)
      .field("breakTorque", &ConfigurableJoint::breakTorque)
      .property("currentForce", &ConfigurableJoint::currentForce)
      .property("currentTorque", &ConfigurableJoint::currentTorque);
}

void ConfigurableJoint::reportLoad(float force, float torque) {
  currentForce_ = force;
  currentTorque_ = torque;
}

bool ConfigurableJoint::exceedsLimits(float force, float torque) const {
  // A load equal to the limit still holds, and the default infinite limits are not exceeded by any
  // load.
  return force > breakForce || torque > breakTorque;
}

void ConfigurableJoint::breakApart() {
  if (!isDestroyed()) world().destroy(*this);
}

Rigidbody* ConfigurableJoint::body() const {
  Rigidbody* found = body_.get();
  // The cached body is looked up again when it is gone or sits on another object.
  if (!found || &found->gameObject() != &gameObject()) {
    found = gameObject().getComponent<Rigidbody>();
    body_ = found;
  }
  return found;
}

void ConfigurableJoint::onEnable() {
  world().system<PhysicsSystem>().enlist(*this);
}

void ConfigurableJoint::onDisable() {
  world().system<PhysicsSystem>().dismiss(*this);
}

}  // namespace cc
