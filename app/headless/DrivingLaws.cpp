#include "app/headless/DrivingLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/track/TrainDynamics.h"

namespace cc {

namespace driving {

float writtenSpeed(float lever, float frameSeconds, float factor, float cap) {
  return std::min(lever * frameSeconds * factor, cap);
}

float leverFor(float speed, float frameSeconds, float factor, float leverMax) {
  const float perUnit = frameSeconds * factor;
  if (perUnit <= 0.0f) return 0.0f;
  // A hair of slack so that an exact speed (85 at 0.5 per unit) keeps its
  // exact lever.
  const float lever = std::floor(std::max(speed, 0.0f) / perUnit + 1.0e-3f);
  return std::clamp(lever, 0.0f, leverMax);
}

float couplingSafeSpeed(float mass, float crossLimit, float across, float gravityAcross) {
  const float bend = std::fabs(across);
  if (bend < 1.0e-5f || !std::isfinite(crossLimit)) return kUnlimited;
  // The cross load m (v^2 k - g).right must stay within the limit on the side
  // the bend pulls to; banking (g across) lends a part of it.
  const float lent = across > 0.0f ? gravityAcross : -gravityAcross;
  const float squared = (crossLimit / std::max(mass, 1.0e-3f) + lent) / bend;
  if (squared <= 0.0f) return 0.0f;
  return std::min(toKilometresPerHour(std::sqrt(squared)), kUnlimited);
}

float approachSpeed(float speedThere, float distance, float deceleration) {
  const float there = toMetresPerSecond(std::max(speedThere, 0.0f));
  const float squared =
      there * there + 2.0f * std::max(deceleration, 0.0f) * std::max(distance, 0.0f);
  return toKilometresPerHour(std::sqrt(squared));
}

double secondsToCover(float distance, float speed, float cruise, float acceleration) {
  if (distance <= 0.0f) return 0.0;
  const double from = toMetresPerSecond(std::max(speed, 0.0f));
  const double top = std::max<double>(toMetresPerSecond(cruise), from);
  if (acceleration <= 0.0f || from >= top) {
    return from > 1.0e-3 ? distance / from : std::numeric_limits<double>::infinity();
  }
  const double rampTime = (top - from) / acceleration;
  const double rampDistance = (from + top) * 0.5 * rampTime;
  if (rampDistance >= distance) {
    // Still speeding up when it gets there: d = v t + a t^2 / 2.
    return (-from + std::sqrt(from * from + 2.0 * acceleration * distance)) / acceleration;
  }
  return rampTime + (distance - rampDistance) / top;
}

}  // namespace driving

}  // namespace cc
