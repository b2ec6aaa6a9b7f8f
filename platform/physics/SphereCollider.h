#pragma once

#include "platform/physics/Collider.h"

namespace cc {

// A ball of `radius` around `center`; the largest scale of its object sizes it.
class SphereCollider : public Collider {
  CC_COMPONENT(SphereCollider)
 public:
  static void describe(ClassBuilder<SphereCollider>& c);

  float radius = 0.5f;

  ShapeSetup shapeFor(const glm::vec3& scale) const override;
};

}  // namespace cc
