#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace cc {

// The game's space: +Y up, +Z forward, +X right. Euler angles are in degrees
// and apply roll (Z) first, then pitch (X), then heading (Y).
namespace axis {
inline constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

glm::quat quatFromEuler(const glm::vec3& degrees);
// Angles in [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& rotation);

// The rotation whose forward axis points along `forward` with its up axis as
// close to `up` as possible. Identity for a zero direction.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = axis::up);

// A step from `from` towards `to` of at most `maxDistance`, never past it.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxDistance);
// A turn from `from` towards `to` of at most `maxDegrees`, never past it.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Spherical blend with t clamped to [0, 1], the shorter way round.
glm::quat slerpClamped(const glm::quat& from, const glm::quat& to, float t);
// Normalised linear blend with t clamped to [0, 1], the shorter way round.
glm::quat lerpClamped(const glm::quat& from, const glm::quat& to, float t);
glm::vec3 lerpClamped(const glm::vec3& from, const glm::vec3& to, float t);
float lerpClamped(float from, float to, float t);
// Blend of angles in degrees the shorter way round the circle.
float lerpAngle(float fromDegrees, float toDegrees, float t);
// Angle between two rotations in degrees.
float angleBetween(const glm::quat& a, const glm::quat& b);

}  // namespace cc
