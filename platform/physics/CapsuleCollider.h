#pragma once

#include "platform/physics/Collider.h"

namespace cc {

// A capsule `height` long end to end (caps included) along `direction`
// (0 X, 1 Y, 2 Z) with round ends of `radius`: the usual shape of a person.
class CapsuleCollider : public Collider {
  CC_COMPONENT(CapsuleCollider)
 public:
  static void describe(ClassBuilder<CapsuleCollider>& c);

  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeSetup shapeFor(const glm::vec3& scale) const override;
};

}  // namespace cc
