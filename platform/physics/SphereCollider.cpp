/*
 * Sizes a ball from its object's scale, leaving the centre to scaledCentre.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace cc {

void SphereCollider::describe(ClassBuilder<SphereCollider>& c) {
  c.base<Collider>().field("radius", &SphereCollider::radius);
}

ShapeSetup SphereCollider::shapeFor(const glm::vec3& scale) const {
  ShapeSetup shape = scaledCentre(ShapeKind::Sphere, scale);
  // Signs are dropped, so mirroring keeps the radius positive: 0.5 at scale (1, -3, 2) gives 1.5.
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  shape.radius = std::fabs(radius) * largest;
  return shape;
}

}  // namespace cc
