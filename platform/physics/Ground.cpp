/*
 * Describes a plane that takes nothing from the scale or from center.
 */
#include "platform/physics/Ground.h"

namespace cc {

void Ground::describe(ClassBuilder<Ground>& c) {
  c.base<Collider>();
}

ShapeSetup Ground::shapeFor(const glm::vec3& /*scale*/) const {
  ShapeSetup shape;
  shape.kind = ShapeKind::Plane;
  return shape;
}

}  // namespace cc
