#include "app/window/render/FrameSight.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Environment.h"

namespace cc {

namespace {

// Models are drawn in full from this span on the screen (pixels across).
constexpr float kFullModelPixels = 40.0f;

// The game looks along +z; OpenGL's eye looks along -z.
const glm::mat4 kLookAlongPlusZ = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});

}  // namespace

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
  active_ = true;
}

bool Frustum::sees(const glm::vec3& center, float radius) const {
  if (!active_) return true;
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), center) + plane.w > -radius;
  });
}

float Sight::pixelsAcross(const glm::vec3& center, float radius) const {
  const float distance = std::max(glm::length(center - eye), 0.1f);
  return radius / distance * pixelsPerMetre;
}

bool Sight::showsInFull(const glm::vec3& center, float radius) const {
  // The sphere's diameter, where pixelsAcross measures its radius.
  return 2.0f * pixelsAcross(center, radius) >= kFullModelPixels;
}

glm::mat4 viewOf(const glm::vec3& position, const glm::quat& rotation) {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return kLookAlongPlusZ * glm::inverse(pose);
}

glm::vec3 toSun(const EnvironmentLook& look) {
  const float length = glm::length(look.sunDirection);
  return length > 1e-6f ? -look.sunDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace cc
