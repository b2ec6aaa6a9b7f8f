/*
 * Fits a capsule to its object's scale, which may differ per axis and be negative.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace cc {

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& c) {
  c.base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ShapeSetup CapsuleCollider::shapeFor(const glm::vec3& scale) const {
  ShapeSetup shape = scaledCentre(ShapeKind::Capsule, scale);
  const int axis = std::clamp(direction, 0, 2);
  const glm::vec3 magnitude{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // Round ends can't stretch unevenly, so the larger cross scale wins: axis 1 at scale (2, 5, 3)
  // takes 3, and radius 0.5 becomes 1.5.
  const float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
  shape.axis = axis;
  shape.radius = std::fabs(radius) * across;
  shape.height = std::fabs(height) * magnitude[axis];
  return shape;
}

}  // namespace cc
