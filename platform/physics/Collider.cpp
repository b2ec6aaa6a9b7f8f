/*
 * Finds the body a collider belongs to, and keeps the physics system's list of colliders in step
 * as they are enabled and disabled.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

void Collider::describe(ClassBuilder<Collider>& c) {
  c.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* object = &gameObject(); object; object = object->parent()) {
    // Disabled bodies are passed over, and the search goes on to the parent.
    for (Rigidbody* body : object->getComponents<Rigidbody>()) {
      if (body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::onEnable() {
  world().system<PhysicsSystem>().enlist(*this);
}

void Collider::onDisable() {
  world().system<PhysicsSystem>().dismiss(*this);
}

}  // namespace cc
