/*
 * Turns the car's velocity from step to step into smoothed forces in g along its own axes.
 */
#include "ride/GForceMeter.h"

#include <cmath>

#include "platform/core/Math.h"

namespace cc {

namespace {

CarForces felt(const glm::vec3& acceleration, const glm::quat& rotation) {
  // The seat holds the rider up against gravity and pushes them along with
  // the car: what is felt is the acceleration less the pull of gravity.
  const glm::vec3 push = acceleration + glm::vec3(0.0f, GForceMeter::kGravity, 0.0f);
  CarForces forces;
  // Each dot product takes the share of the push along one car axis. Upright in free fall, -9.81 +
  // 9.81 leaves 0 vertical.
  forces.vertical = glm::dot(push, rotation * axis::up) / GForceMeter::kGravity;
  forces.lateral = glm::dot(push, rotation * axis::right) / GForceMeter::kGravity;
  forces.longitudinal = glm::dot(push, rotation * axis::forward) / GForceMeter::kGravity;
  return forces;
}

float blend(float from, float to, float weight) {
  return from + (to - from) * weight;
}

}  // namespace

const CarForces& GForceMeter::step(const glm::vec3& velocity, const glm::quat& rotation,
                                   float seconds) {
  const glm::vec3 change =
      lastVelocity_ && seconds > 0.0f ? (velocity - *lastVelocity_) / seconds : glm::vec3(0.0f);
  lastVelocity_ = velocity;
  const CarForces now = felt(change, rotation);
  // An empty raw_ marks the first step, whose reading is taken whole instead of blended from the
  // defaults.
  if (!raw_) {
    smoothed_ = now;
  } else {
    // The weight follows the step length: 0.02 s with 0.1 s smoothing gives about 0.18.
    const float weight =
        smoothingSeconds_ > 0.0f ? 1.0f - std::exp(-seconds / smoothingSeconds_) : 1.0f;
    smoothed_.vertical = blend(smoothed_.vertical, now.vertical, weight);
    smoothed_.lateral = blend(smoothed_.lateral, now.lateral, weight);
    smoothed_.longitudinal = blend(smoothed_.longitudinal, now.longitudinal, weight);
  }
  raw_ = now;
  return smoothed_;
}

void GForceMeter::reset() {
  // Without this, the next step would read the jump in velocity as acceleration.
  lastVelocity_.reset();
  raw_.reset();
  smoothed_ = CarForces{};
}

}  // namespace cc
