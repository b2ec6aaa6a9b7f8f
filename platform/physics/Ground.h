#pragma once

#include "platform/physics/Collider.h"

namespace cc {

// The ground of a level: an endless plane through its object's position,
// facing its object's up axis. Released cars and thrown passengers land on it
// and come to rest there; cars on the rails pass through it unreported.
class Ground : public Collider {
  CC_COMPONENT(Ground)
 public:
  static void describe(ClassBuilder<Ground>& c);

  ShapeSetup shapeFor(const glm::vec3& scale) const override;
};

}  // namespace cc
