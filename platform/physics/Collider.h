#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

class Rigidbody;

// A shape of a scene object that bodies touch. Solid colliders collide,
// trigger colliders only report what enters them. A collider is the shape of
// the Rigidbody on its object (the first enabled collider there); any other
// collider stands on its own: it moves with its object and, if a parent has a
// Rigidbody, belongs to that body (a seat volume in a cart), otherwise it is
// static scenery (a trigger volume beside the track).
//
// Colliders are what the player's taps land on.
class Collider : public Component {
  CC_COMPONENT(Collider)
 public:
  static void describe(ClassBuilder<Collider>& c);

  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's frame, before scaling
  // Off for shapes the player has no business tapping (debris from a wreck).
  bool tapTarget = true;

  // The shape for an object of the given world scale.
  virtual ShapeSetup shapeFor(const glm::vec3& scale) const = 0;

  // The body this collider belongs to: the nearest enabled Rigidbody on its
  // object or a parent, or null.
  Rigidbody* attachedRigidbody() const;

  bool isTapTarget() const override { return tapTarget; }
  void onEnable() override;
  void onDisable() override;

 protected:
  // Inline: every collider's shape is taken up every physics step.
  ShapeSetup scaledCentre(ShapeKind kind, const glm::vec3& scale) const {
    ShapeSetup shape;
    shape.kind = kind;
    shape.center = center * scale;
    return shape;
  }
};

}  // namespace cc
