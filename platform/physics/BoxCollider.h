#pragma once

#include "platform/physics/Collider.h"

namespace cc {

// A box of `size` (full edge lengths) around `center`.
class BoxCollider : public Collider {
  CC_COMPONENT(BoxCollider)
 public:
  static void describe(ClassBuilder<BoxCollider>& c);

  glm::vec3 size{1.0f};

  ShapeSetup shapeFor(const glm::vec3& scale) const override;
};

}  // namespace cc
