// The speed law and the coupling loads, on their own: reaching and holding a
// target, braking within the force, climbs and drops, rolling back, and the
// force and torque on the couplings of a train.
#include "platform/track/TrainDynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "platform/track/TrackGeometry.h"

namespace cc {
namespace {

constexpr float kStep = static_cast<float>(Time::kFixedDeltaTime);
constexpr float kG = 9.81f;

CarOnTrack car(float mass, float slope, SpeedSetting acceleration, SpeedSetting brake) {
  return {mass, slope, acceleration, brake};
}

float rideFor(float seconds, float speed, const std::vector<CarOnTrack>& cars) {
  for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
    speed = stepTrain(speed, cars, kStep).speed;
  }
  return speed;
}

TEST(SpeedUnit, KilometresPerHour) {
  EXPECT_FLOAT_EQ(toMetresPerSecond(36.0f), 10.0f);
  EXPECT_FLOAT_EQ(toKilometresPerHour(toMetresPerSecond(55.0f)), 55.0f);
}

TEST(SpeedLaw, LevelCarReachesTheAccelerationTargetAtTheForceAndHoldsIt) {
  const float target = toMetresPerSecond(55.0f);
  const std::vector<CarOnTrack> cars = {car(500.0f, 0.0f, {target, 1000.0f}, {target, 2000.0f})};
  // 1000 N on 500 kg is 2 m/s^2, less 0.098 of rolling resistance.
  const float afterOneSecond = rideFor(1.0f, 0.0f, cars);
  EXPECT_NEAR(afterOneSecond, 2.0f - kRollingResistance * kG, 0.01f);
  const float later = rideFor(20.0f, 0.0f, cars);
  EXPECT_NEAR(later, target, 1e-4f);
  EXPECT_NEAR(rideFor(30.0f, later, cars), target, 1e-4f) << "held, not overshot";
}

TEST(SpeedLaw, BrakeTargetBelowTheSpeedSlowsTheCarAtMostAtItsForce) {
  const float cruise = toMetresPerSecond(90.0f);
  const float target = toMetresPerSecond(30.0f);
  const std::vector<CarOnTrack> cars = {car(400.0f, 0.0f, {target, 800.0f}, {target, 1200.0f})};
  const TrainStep first = stepTrain(cruise, cars, kStep);
  // 1200 N on 400 kg is 3 m/s^2; rolling resistance adds its share.
  EXPECT_NEAR(first.acceleration, -(3.0f + kRollingResistance * kG), 1e-3f);
  float speed = cruise;
  float seconds = 0.0f;
  while (speed > target + 1e-4f && seconds < 30.0f) {
    speed = stepTrain(speed, cars, kStep).speed;
    seconds += kStep;
  }
  EXPECT_NEAR(seconds, (cruise - target) / (3.0f + kRollingResistance * kG), 0.05f);
  EXPECT_NEAR(rideFor(5.0f, speed, cars), target, 1e-4f) << "held at the brake target";
}

TEST(SpeedLaw, SlopesSlowClimbsAndSpeedDrops) {
  const float start = 15.0f;
  const SpeedSetting none{};
  const float slope = 0.2f;
  const TrainStep climbing = stepTrain(start, std::vector{car(300.0f, slope, none, none)}, kStep);
  const TrainStep dropping = stepTrain(start, std::vector{car(300.0f, -slope, none, none)}, kStep);
  const float rolling = kRollingResistance * kG * std::sqrt(1 - slope * slope);
  EXPECT_NEAR(climbing.acceleration, -kG * slope - rolling, 1e-3f);
  EXPECT_NEAR(dropping.acceleration, kG * slope - rolling, 1e-3f);
}

TEST(SpeedLaw, ClimbWithoutDriveStopsAndRollsBack) {
  const std::vector<CarOnTrack> cars = {car(300.0f, 0.1f, {}, {-100.0f, 0.0f})};
  float speed = 8.0f;
  float lowest = speed;
  bool stopped = false;
  for (int i = 0; i < 1000; ++i) {
    speed = stepTrain(speed, cars, kStep).speed;
    if (std::fabs(speed) < 0.1f) stopped = true;
    lowest = std::min(lowest, speed);
  }
  EXPECT_TRUE(stopped);
  EXPECT_LT(lowest, -5.0f) << "rolling back down";
}

TEST(SpeedLaw, BrakeHoldsACarOnASlopeAgainstRollingBack) {
  const std::vector<CarOnTrack> cars = {car(300.0f, 0.1f, {}, {0.0f, 5000.0f})};
  EXPECT_NEAR(rideFor(5.0f, 3.0f, cars), 0.0f, 1e-4f);
}

TEST(SpeedLaw, RollingResistanceStopsACarOnTheLevelWithoutReversingIt) {
  const std::vector<CarOnTrack> cars = {car(300.0f, 0.0f, {}, {-100.0f, 0.0f})};
  const float speed = rideFor(20.0f, 1.0f, cars);
  EXPECT_EQ(speed, 0.0f);
}

TEST(SpeedLaw, EachPieceUnderATrainPushesWithItsOwnForceTowardsItsOwnTarget) {
  // The lead car is on a booster, the rear car on plain track: the booster
  // pushes the whole train (twice the mass), up to its target.
  const float target = 10.0f;
  const std::vector<CarOnTrack> train = {car(250.0f, 0.0f, {target, 1000.0f}, {target, 0.0f}),
                                         car(250.0f, 0.0f, {0.0f, 0.0f}, {100.0f, 0.0f})};
  const TrainStep step = stepTrain(1.0f, train, kStep);
  EXPECT_NEAR(step.acceleration, 2.0f - kRollingResistance * kG, 1e-3f);
  EXPECT_NEAR(step.forces[0], 1000.0f - kRollingResistance * kG * 250.0f, 0.5f);
  EXPECT_NEAR(step.forces[1], -kRollingResistance * kG * 250.0f, 0.5f);
  EXPECT_NEAR(rideFor(30.0f, 0.0f, train), target, 1e-4f);
}

// Coupling loads against hand-worked cases.
TEST(CouplingLoads, CurveLoadsTheCouplingWithTheRearCarsCentripetalForce) {
  const TrackGeometry curve(TrackShape::curve(10.0f, 180.0f), {});
  const TrackPose pose = curve.poseAt(5.0f);
  const std::vector<CarLoad> cars = {{1000.0f, 0.0f, curve.curvatureAt(3.0f), pose.right},
                                     {1000.0f, 0.0f, curve.curvatureAt(5.0f), pose.right}};
  const std::vector<float> levers = {1.5f};
  const std::vector<CouplingLoad> loads = couplingLoads(cars, 10.0f, 0.0f, levers);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_NEAR(loads[0].across, 1000.0f * 100.0f / 10.0f, 1.0f) << "m v^2 / r towards the right";
  EXPECT_NEAR(loads[0].along, 0.0f, 1e-3f);
  EXPECT_NEAR(loads[0].force, 10000.0f, 1.0f);
  EXPECT_NEAR(loads[0].torque, 15000.0f, 2.0f);
}

TEST(CouplingLoads, BankingTakesPartOfTheCrossLoad) {
  TrackShape shape = TrackShape::curve(10.0f, 90.0f);
  shape.startBankDegrees = shape.endBankDegrees = 45.0f;
  const TrackGeometry curve(shape, {});
  const TrackPose pose = curve.poseAt(4.0f);
  // At v^2 / r = g a 45 degree bank carries the whole turn.
  const float speed = std::sqrt(kG * 10.0f);
  const std::vector<CarLoad> cars = {{500.0f, 0.0f, curve.curvatureAt(4.0f), pose.right},
                                     {500.0f, 0.0f, curve.curvatureAt(4.0f), pose.right}};
  const std::vector<CouplingLoad> loads = couplingLoads(cars, speed, 0.0f, std::vector{1.0f});
  EXPECT_NEAR(loads[0].across, 0.0f, 1.0f);
}

TEST(CouplingLoads, AlongTheTrackEachCouplingCarriesWhatTheCarsBehindItLack) {
  // Three cars of 100, 200 and 300 kg braking at 2 m/s^2 with all the brake
  // on the lead car: the couplings push the rear cars back.
  const float a = -2.0f;
  const std::vector<CarLoad> cars = {{100.0f, 600.0f * a, {}, {1, 0, 0}},
                                     {200.0f, 0.0f, {}, {1, 0, 0}},
                                     {300.0f, 0.0f, {}, {1, 0, 0}}};
  const std::vector<CouplingLoad> loads = couplingLoads(cars, 10.0f, a, std::vector{1.0f, 1.0f});
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_FLOAT_EQ(loads[0].along, (200.0f + 300.0f) * a);
  EXPECT_FLOAT_EQ(loads[1].along, 300.0f * a);
  EXPECT_EQ(loads[0].torque, 0.0f);
}

TEST(CouplingLoads, ForcesFromTheSpeedLawBalanceOnASlopeAtSteadySpeed) {
  // A train coasting on a uniform drop pulls on no coupling: every car's own
  // gravity and rolling resistance give it the train's acceleration.
  const std::vector<CarOnTrack> train(3, car(200.0f, -0.1f, {}, {100.0f, 0.0f}));
  const TrainStep step = stepTrain(5.0f, train, kStep);
  std::vector<CarLoad> cars;
  for (size_t i = 0; i < train.size(); ++i) cars.push_back({200.0f, step.forces[i], {}, {1, 0, 0}});
  for (const CouplingLoad& load :
       couplingLoads(cars, step.speed, step.acceleration, std::vector{1.0f, 1.0f})) {
    EXPECT_NEAR(load.along, 0.0f, 1e-2f);
  }
}

TEST(CouplingLoads, SingleCarHasNoCouplings) {
  EXPECT_TRUE(couplingLoads(std::vector{CarLoad{}}, 5.0f, 1.0f, {}).empty());
}

}  // namespace
}  // namespace cc
