#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace cc {

// Speeds on the track are in km/h, with metres as the scene's unit: 100 is a
// thrilling top speed, 55 a calm cruise. Physics works in m/s.
inline constexpr float kKilometresPerHourPerMetrePerSecond = 3.6f;
inline float toMetresPerSecond(float kilometresPerHour) {
  return kilometresPerHour / kKilometresPerHourPerMetrePerSecond;
}
inline float toKilometresPerHour(float metresPerSecond) {
  return metresPerSecond * kKilometresPerHourPerMetrePerSecond;
}

// What a piece does to the cars on it: push them up towards a target speed,
// or hold them down towards one, with at most a force (newtons).
struct SpeedSetting {
  float targetSpeed = 0.0f;  // m/s here; the pieces show km/h
  float force = 0.0f;
};

// One car of a train as the speed law sees it this step.
struct CarOnTrack {
  float mass = 1.0f;   // kg
  float slope = 0.0f;  // sine of the slope ahead, positive uphill
  SpeedSetting acceleration;
  SpeedSetting brake;
};

// Rolling resistance of the wheels, as a fraction of the car's weight: a car
// let go at cruising speed on the level rolls for a few hundred metres.
inline constexpr float kRollingResistance = 0.01f;

struct TrainStep {
  float speed = 0.0f;         // m/s after the step, negative when rolling back
  float acceleration = 0.0f;  // m/s^2 over the step
  // The force along the track acting on each car from outside the train
  // (drive, brake, gravity, rolling resistance), newtons; for the couplings.
  std::vector<float> forces;
};

// One step of the speed law for cars coupled into a train (one car alone is
// a train of one). Gravity along the slope and rolling resistance act first.
// Then the piece under each car, front to back, pushes the whole train up
// towards its acceleration target with at most its force, never past the
// target; then each piece's brake holds the train down towards its brake
// target, and against rolling back, with at most its force. So climbs slow a
// car, drops speed it up, and a car with no drive stops on a climb and rolls
// back. A piece pushes each car on it, like the tyres of a booster: a train
// of equal cars on one piece picks up speed as one of its cars would alone.
TrainStep stepTrain(float speed, std::span<const CarOnTrack> cars, float seconds);
// The same into `step`, reusing its memory (the rails run it every step).
void stepTrain(float speed, std::span<const CarOnTrack> cars, float seconds, TrainStep& step);

// One car of a train as the couplings see it.
struct CarLoad {
  float mass = 1.0f;
  float force = 0.0f;                 // from TrainStep::forces
  glm::vec3 curvature{0.0f};          // TrackGeometry::curvatureAt where the car is
  glm::vec3 right{1.0f, 0.0f, 0.0f};  // the car's right axis
};

// What the coupling between a car and the car behind it carries.
struct CouplingLoad {
  float along = 0.0f;   // newtons; positive pulls the rear cars, negative pushes them
  float across = 0.0f;  // newtons towards the car's right
  float force = 0.0f;   // size of the whole force
  float torque = 0.0f;  // newton-metres
};

// The loads on the couplings of a train moving at `speed` (m/s) with
// `acceleration` along the track. Along the track a coupling makes the cars
// behind it follow the train's acceleration: it carries what their own forces
// don't provide, sum over them of (m a - F). Across the track it keeps the
// car behind it on a curve: m (v^2 k - g) . right, the centripetal pull less
// what the banking lends. The torque is the cross force at the coupling's
// lever arm, `leverArm` metres from the rear car's centre. The result has one
// entry per coupling, cars.size() - 1.
std::vector<CouplingLoad> couplingLoads(std::span<const CarLoad> cars, float speed,
                                        float acceleration, std::span<const float> leverArms);
// The same into `loads`, reusing its memory.
void couplingLoads(std::span<const CarLoad> cars, float speed, float acceleration,
                   std::span<const float> leverArms, std::vector<CouplingLoad>& loads);

}  // namespace cc
