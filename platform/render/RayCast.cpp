/*
 * Finds where a ray first meets a box or a sphere, and builds such a ray from a screen point. Hits
 * are ray parameters, so they equal world distances only when the direction has unit length, as
 * rayThroughScreen makes it. rayHitsBoxIn moves the ray into the box's frame and leaves the test
 * to rayHitsBox.
 */
#include "platform/render/RayCast.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace cc {

std::optional<float> rayHitsBox(const Ray& ray, const glm::vec3& center,
                                const glm::vec3& halfExtents) {
  // Starting at 0 rules out hits behind the origin and makes a start inside return 0. For a slab
  // from 2 to 4 and step 1, origin 0 gives 2..4, while origin 5 gives -3..-1 and misses.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    const float low = center[axis] - halfExtents[axis];
    const float high = center[axis] + halfExtents[axis];
    const float origin = ray.origin[axis];
    const float step = ray.direction[axis];
    if (std::abs(step) < 1e-12f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (origin < low || origin > high) return std::nullopt;
      continue;
    }
    float near = (low - origin) / step;
    float far = (high - origin) / step;
    // A negative step meets the high face first, so the two crossings trade places.
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::optional<float> rayHitsSphere(const Ray& ray, const glm::vec3& center, float radius) {
  const glm::vec3 toOrigin = ray.origin - center;
  const float a = glm::dot(ray.direction, ray.direction);
  if (a <= 0.0f) return std::nullopt;
  const float b = glm::dot(toOrigin, ray.direction);
  const float c = glm::dot(toOrigin, toOrigin) - radius * radius;
  if (c <= 0.0f) return 0.0f;
  const float discriminant = b * b - a * c;
  // Here the origin is outside, so a positive b means the ray heads away. Unit direction z towards
  // a ball of radius 1 at z = 5 gives b = -5, c = 24, discriminant 1 and a hit at 4.
  if (discriminant < 0.0f || b > 0.0f) return std::nullopt;
  return (-b - std::sqrt(discriminant)) / a;
}

std::optional<float> rayHitsBoxIn(const Ray& ray, const glm::mat4& localToWorld,
                                  const glm::vec3& center, const glm::vec3& halfExtents) {
  // An affine map keeps the ray parameter, so the local hit distance is the
  // world one. A flattened frame (a zero scale) has nothing to hit.
  if (std::abs(glm::determinant(localToWorld)) < 1e-12f) return std::nullopt;
  const glm::mat4 worldToLocal = glm::inverse(localToWorld);
  Ray local;
  local.origin = glm::vec3(worldToLocal * glm::vec4(ray.origin, 1.0f));
  // The w of 0 leaves out the translation. Normalising here would change the ray parameter and so
  // the returned distance.
  local.direction = glm::vec3(worldToLocal * glm::vec4(ray.direction, 0.0f));
  return rayHitsBox(local, center, halfExtents);
}

Ray rayThroughScreen(const glm::vec2& pointer, const glm::mat4& view, const glm::mat4& projection) {
  const glm::mat4 toWorld = glm::inverse(projection * view);
  // Depths -1 and 1 are taken as the near and far planes, so the ray starts on the near plane;
  // dividing by w undoes the perspective.
  glm::vec4 nearPoint = toWorld * glm::vec4(pointer, -1.0f, 1.0f);
  glm::vec4 farPoint = toWorld * glm::vec4(pointer, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.origin = glm::vec3(nearPoint);
  ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
  return ray;
}

}  // namespace cc
