#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace cc {

// The forces a rider feels, in g, along the car's own axes: what the seat
// and the lap bar push with, divided by the rider's weight. Sitting still on
// level track reads 1.0 vertical and nothing else.
struct CarForces {
  // Up through the seat; below 1 over a crest (airtime below 0).
  float vertical = 1.0f;
  // Positive when the car pushes its riders to their right (a right turn).
  float lateral = 0.0f;
  // Positive when the car pushes its riders forward (speeding up).
  float longitudinal = 0.0f;
};

// Works the riders' forces out of the car's motion, one physics step at a
// time: the change of velocity over the step, less gravity, seen in the
// car's axes. The figures are smoothed over a tenth of a second or so, the
// time a needle takes to settle, so that a joint between two pieces doesn't
// read as a kick.
class GForceMeter {
 public:
  static constexpr float kGravity = 9.81f;
  static constexpr float kSmoothingSeconds = 0.1f;

  explicit GForceMeter(float smoothingSeconds = kSmoothingSeconds)
      : smoothingSeconds_(smoothingSeconds) {}

  // The car's velocity (m/s) at the end of a step of `seconds`, and how it
  // stands then. The first step of a ride has no change of velocity to go by
  // and reads the forces of standing still.
  const CarForces& step(const glm::vec3& velocity, const glm::quat& rotation, float seconds);
  const CarForces& forces() const { return smoothed_; }
  // Forgets the motion: the car was put somewhere else.
  void reset();

 private:
  float smoothingSeconds_;
  std::optional<glm::vec3> lastVelocity_;
  std::optional<CarForces> raw_;
  CarForces smoothed_;
};

}  // namespace cc
