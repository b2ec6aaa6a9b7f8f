/*
 * Computes how a train's speed changes in one step and what its couplings carry meanwhile.
 * stepTrain lets coast() apply gravity and rolling, then goes over the cars once for the drives
 * and once for the brakes, each push starting from the speed the one before left. The forces it
 * books per car and its acceleration are what couplingLoads needs to sum the loads from the last
 * car forwards.
 */
#include "platform/track/TrainDynamics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace cc {

namespace {

// A floor for masses in the speed law: a car of zero mass would otherwise allow a division by a
// total of zero.
constexpr float kLightestCar = 0.001f;

// Gravity and rolling resistance over the step. Rolling resistance brings a
// slow car to a stop rather than pushing it the other way.
float coast(float speed, std::span<const CarOnTrack> cars, float totalMass, float seconds,
            std::vector<float>& forces) {
  const float g = PhysicsWorld::kGravity;
  float gravity = 0.0f;
  float rolling = 0.0f;
  for (size_t i = 0; i < cars.size(); ++i) {
    const float mass = std::max(cars[i].mass, kLightestCar);
    // Keeps the square root below real when rounding gives a sine just over 1.
    const float slope = std::clamp(cars[i].slope, -1.0f, 1.0f);
    forces[i] = -mass * g * slope;
    gravity += forces[i];
    rolling += kRollingResistance * mass * g * std::sqrt(1.0f - slope * slope);
  }
  const float pulled = speed + gravity / totalMass * seconds;
  const float resisted = rolling / totalMass * seconds;
  const float coasted =
      std::fabs(pulled) <= resisted ? 0.0f : pulled - std::copysign(resisted, pulled);
  // What rolling took, shared out by weight.
  const float rollingForce = (coasted - pulled) * totalMass / seconds;
  for (size_t i = 0; i < cars.size(); ++i) {
    // The force comes from the speed really lost, so a train brought to rest is charged only what
    // stopped it.
    forces[i] += rollingForce * std::max(cars[i].mass, kLightestCar) / totalMass;
  }
  return coasted;
}

}  // namespace

TrainStep stepTrain(float speed, std::span<const CarOnTrack> cars, float seconds) {
  TrainStep result;
  stepTrain(speed, cars, seconds, result);
  return result;
}

void stepTrain(float speed, std::span<const CarOnTrack> cars, float seconds, TrainStep& result) {
  result.forces.assign(cars.size(), 0.0f);
  result.acceleration = 0.0f;
  // A step without time would divide by zero, so the speed passes through and the forces stay
  // zero.
  if (cars.empty() || seconds <= 0.0f) {
    result.speed = speed;
    return;
  }
  float totalMass = 0.0f;
  for (const CarOnTrack& car : cars) totalMass += std::max(car.mass, kLightestCar);

  float v = coast(speed, cars, totalMass, seconds, result.forces);
  // The whole train changes speed, but the force is booked on the car whose piece gave it, which
  // is what the couplings feel.
  const auto push = [&](size_t car, float change) {
    v += change;
    result.forces[car] += change * totalMass / seconds;
  };
  for (size_t i = 0; i < cars.size(); ++i) {
    const SpeedSetting& drive = cars[i].acceleration;
    // With two cars of 1 kg, a 5 N drive and 0.02 s, each car adds up to 5 / 2 * 0.02 = 0.05 m/s.
    const float reach = std::max(drive.force, 0.0f) / totalMass * seconds;
    if (v < drive.targetSpeed) push(i, std::min(drive.targetSpeed - v, reach));
  }
  for (size_t i = 0; i < cars.size(); ++i) {
    const SpeedSetting& brake = cars[i].brake;
    const float reach = std::max(brake.force, 0.0f) / totalMass * seconds;
    if (v > brake.targetSpeed) {
      push(i, -std::min(v - brake.targetSpeed, reach));
    } else if (v < 0.0f && brake.targetSpeed >= 0.0f) {
      // Capped at -v, so the brake stops a train rolling back but doesn't send it forwards: at
      // -0.03 with a reach of 0.05 the speed becomes 0.
      push(i, std::min(-v, reach));
    }
  }
  result.speed = v;
  result.acceleration = (v - speed) / seconds;
}

std::vector<CouplingLoad> couplingLoads(std::span<const CarLoad> cars, float speed,
                                        float acceleration, std::span<const float> leverArms) {
  std::vector<CouplingLoad> loads;
  couplingLoads(cars, speed, acceleration, leverArms, loads);
  return loads;
}

void couplingLoads(std::span<const CarLoad> cars, float speed, float acceleration,
                   std::span<const float> leverArms, std::vector<CouplingLoad>& loads) {
  loads.clear();
  // Also guards the unsigned size() - 1 below, which would wrap round for an empty train.
  if (cars.size() < 2) return;
  loads.resize(cars.size() - 1);
  const glm::vec3 gravity{0.0f, -PhysicsWorld::kGravity, 0.0f};
  float behind = 0.0f;
  for (size_t i = cars.size() - 1; i >= 1; --i) {
    const CarLoad& rear = cars[i];
    // If the last car needs 2 N more than it gets and the one ahead has 1 N to spare, their
    // couplings carry 2 and then 1.
    behind += rear.mass * acceleration - rear.force;
    CouplingLoad& load = loads[i - 1];
    load.along = behind;
    load.across = rear.mass * glm::dot(speed * speed * rear.curvature - gravity, rear.right);
    load.force = std::hypot(load.along, load.across);
    const float lever = i - 1 < leverArms.size() ? leverArms[i - 1] : 0.0f;
    load.torque = std::fabs(load.across) * lever;
  }
}

}  // namespace cc
