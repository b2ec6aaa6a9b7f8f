/*
 * Converts between Euler angles and quaternions, and steps or blends positions, rotations and
 * angles. The rotation blends first pick the sign of the target that gives the shorter arc, and
 * rotateTowards turns its degree limit into a fraction for slerpClamped. Blend fractions are
 * clamped, so results don't overshoot the target.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace cc {

namespace {

// fmod keeps the sign of its input: -90 stays -90 and becomes 270 after the addition, while 725
// becomes 5.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod can hand back 360 for tiny negative inputs after the addition.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// A quaternion and its negation are the same rotation; a negative dot product means the other sign
// is nearer.
glm::quat shorterWay(const glm::quat& from, const glm::quat& to) {
  return glm::dot(from, to) < 0.0f ? -to : to;
}

}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat pitch = glm::angleAxis(r.x, axis::right);
  const glm::quat heading = glm::angleAxis(r.y, axis::up);
  const glm::quat roll = glm::angleAxis(r.z, axis::forward);
  return heading * pitch * roll;
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; the rotation is heading * pitch * roll.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  // hypot is never negative, so pitch stays within -90 to 90 degrees before wrapping. A pitch of
  // 100 therefore comes back as 80, with heading and roll each turned by 180.
  const float cosPitch = std::hypot(m[2][0], m[2][2]);
  const float pitch = std::atan2(sinPitch, cosPitch);
  float heading = 0.0f;
  float roll = 0.0f;
  if (cosPitch > 1e-6f) {
    heading = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: heading and roll turn about the same
    // axis, so put it all in the heading.
    heading = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(heading)),
          wrapDegrees(glm::degrees(roll))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 z = forward / length;
  glm::vec3 x = glm::cross(up, z);
  // The cross product of parallel vectors vanishes and could not be normalised into an axis.
  if (glm::length(x) < 1e-6f) {
    // Up and forward are parallel: any right axis will do; pick a stable one.
    x = glm::cross(std::fabs(z.y) < 0.9f ? axis::up : axis::forward, z);
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance) {
  const glm::vec3 delta = to - from;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance < 1e-9f) return to;
  return from + delta / distance * maxDistance;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle < 1e-6f) return to;
  // With 90 degrees to go and a limit of 30, the fraction is one third; a limit beyond the angle
  // gives 1 and lands on the target.
  return slerpClamped(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::quat slerpClamped(const glm::quat& from, const glm::quat& to, float t) {
  return glm::normalize(glm::slerp(from, shorterWay(from, to), std::clamp(t, 0.0f, 1.0f)));
}

glm::quat lerpClamped(const glm::quat& from, const glm::quat& to, float t) {
  const float k = std::clamp(t, 0.0f, 1.0f);
  const glm::quat target = shorterWay(from, to);
  // A linear blend of unit quaternions falls short of unit length, so it is normalised again.
  return glm::normalize(from * (1.0f - k) + target * k);
}

glm::vec3 lerpClamped(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

float lerpClamped(float from, float to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

float lerpAngle(float fromDegrees, float toDegrees, float t) {
  // From 350 to 10 the difference is -340, which becomes 20; halfway gives 360, as the result
  // isn't wrapped.
  float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return fromDegrees + delta * std::clamp(t, 0.0f, 1.0f);
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
  // The absolute value treats both signs of a quaternion as one rotation; the cap keeps rounding
  // above 1 from making acos return NaN. The dot product is the cosine of half the angle, hence
  // the doubling below.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace cc
