/*
 * Turns scaled edge lengths into half extents.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace cc {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
  c.base<Collider>().field("size", &BoxCollider::size);
}

ShapeSetup BoxCollider::shapeFor(const glm::vec3& scale) const {
  ShapeSetup shape = scaledCentre(ShapeKind::Box, scale);
  // abs() keeps a mirrored scale positive: size 2 at scale -3 gives 3.
  shape.halfExtents = 0.5f * glm::abs(size * scale);
  return shape;
}

}  // namespace cc
