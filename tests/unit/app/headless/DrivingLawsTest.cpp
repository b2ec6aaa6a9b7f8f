// The laws the driver plans with, against the game's own: the speed law of
// the speed control and the coupling loads of the rail system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/headless/Autopilot.h"
#include "platform/track/TrainDynamics.h"
#include "scenes/levels/LevelData.h"

namespace cc {
namespace {

struct LeverCase {
  float speed;
  double fps;
  float lever;
  float written;
};

class LeverTest : public ::testing::TestWithParam<LeverCase> {};

// The lever for a speed is the highest whose written speed stays at or below
// it: at 60 fps a speed check's 85 is exactly 170; slower frames write more
// per lever unit; faster ones cannot reach full speed at all.
TEST_P(LeverTest, WritesAtMostTheSpeedAskedFor) {
  const LeverCase& c = GetParam();
  const float frame = static_cast<float>(1.0 / c.fps);
  const float lever = driving::leverFor(c.speed, frame, 30.0f, 200.0f);
  EXPECT_FLOAT_EQ(lever, c.lever);
  EXPECT_NEAR(driving::writtenSpeed(lever, frame, 30.0f, 100.0f), c.written, 1e-3f);
  EXPECT_LE(driving::writtenSpeed(lever, frame, 30.0f, 100.0f), std::max(c.speed, 0.0f) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LeverTest,
    ::testing::Values(LeverCase{85.0f, 60.0, 170.0f, 85.0f},
                      LeverCase{100.0f, 60.0, 200.0f, 100.0f}, LeverCase{85.0f, 30.0, 85.0f, 85.0f},
                      LeverCase{85.0f, 20.0, 56.0f, 84.0f}, LeverCase{100.0f, 20.0, 66.0f, 99.0f},
                      LeverCase{100.0f, 120.0, 200.0f, 50.0f}, LeverCase{0.0f, 60.0, 0.0f, 0.0f},
                      LeverCase{-5.0f, 60.0, 0.0f, 0.0f}));

TEST(LeverTest, AStoppedClockWritesNothingSoNoLeverIsWanted) {
  EXPECT_EQ(driving::leverFor(85.0f, 0.0f, 30.0f, 200.0f), 0.0f);
}

// The couplings' safe speed must agree with the loads the rails put on them:
// just under it the load stays under the strength, just over it goes above.
// The strengths are the ones the levels give their hairpins.
TEST(CouplingSafeSpeed, AgreesWithTheRailsLoadOnALevelBend) {
  for (const float radius : {13.0f, 14.0f, 25.0f}) {
    const float strength = static_cast<float>(couplingStrengthFor(radius, 40.0f, 4.0f));
    const float lever = 2.0f;
    const float safe = driving::couplingSafeSpeed(500.0f, strength / lever, 1.0f / radius, 0.0f);
    EXPECT_NEAR(safe, 40.0f, 0.1f) << "radius " << radius;
    for (const float share : {0.99f, 1.01f}) {
      const float v = toMetresPerSecond(safe * share);
      const std::vector<CarLoad> cars{
          {500.0f, 0.0f, {1.0f / radius, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
          {500.0f, 0.0f, {1.0f / radius, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
      const std::vector<float> levers{lever};
      const std::vector<CouplingLoad> loads = couplingLoads(cars, v, 0.0f, levers);
      ASSERT_EQ(loads.size(), 1u);
      if (share < 1.0f) {
        EXPECT_LT(loads[0].torque, strength) << "radius " << radius;
      } else {
        EXPECT_GT(loads[0].torque, strength) << "radius " << radius;
      }
    }
  }
}

TEST(CouplingSafeSpeed, BankingLendsTheLeanAndALeftBendPullsTheOtherWay) {
  const float flat = driving::couplingSafeSpeed(500.0f, 2000.0f, 1.0f / 20.0f, 0.0f);
  // Gravity across the car towards the bend's outside holds some of the load.
  const float banked = driving::couplingSafeSpeed(500.0f, 2000.0f, 1.0f / 20.0f, 2.0f);
  EXPECT_GT(banked, flat);
  EXPECT_FLOAT_EQ(driving::couplingSafeSpeed(500.0f, 2000.0f, -1.0f / 20.0f, -2.0f), banked);
  // On the straight, and with couplings that never break, nothing limits.
  EXPECT_GE(driving::couplingSafeSpeed(500.0f, 2000.0f, 0.0f, 0.0f), 1000.0f);
  EXPECT_GE(driving::couplingSafeSpeed(500.0f, std::numeric_limits<float>::infinity(), 0.1f, 0.0f),
            1000.0f);
  // Leaning the wrong way by more than the couplings hold: no speed is safe.
  EXPECT_EQ(driving::couplingSafeSpeed(500.0f, 500.0f, 1.0f / 20.0f, -3.0f), 0.0f);
}

TEST(ApproachSpeed, IsTheSpeedFromWhichTheBrakesReachTheLimitInTime) {
  // From 36 km/h (10 m/s) at 5 m/s^2 a train stops in 10 m.
  EXPECT_NEAR(driving::approachSpeed(0.0f, 10.0f, 5.0f), 36.0f, 1e-3f);
  EXPECT_NEAR(driving::approachSpeed(36.0f, 0.0f, 5.0f), 36.0f, 1e-3f);
  EXPECT_NEAR(driving::approachSpeed(36.0f, -3.0f, 5.0f), 36.0f, 1e-3f);
}

TEST(SecondsToCover, CountsThePickUpFromTheSpeedNow) {
  // From rest at 2 m/s^2: 100 m in 10 s, still speeding up.
  EXPECT_NEAR(driving::secondsToCover(100.0f, 0.0f, 200.0f, 2.0f), 10.0, 1e-6);
  // From rest to 36 km/h in 5 s (25 m), then 75 m at 10 m/s.
  EXPECT_NEAR(driving::secondsToCover(100.0f, 0.0f, 36.0f, 2.0f), 12.5, 1e-6);
  EXPECT_NEAR(driving::secondsToCover(100.0f, 36.0f, 36.0f, 2.0f), 10.0, 1e-6);
  EXPECT_EQ(driving::secondsToCover(0.0f, 0.0f, 36.0f, 2.0f), 0.0);
  EXPECT_TRUE(std::isinf(driving::secondsToCover(10.0f, 0.0f, 36.0f, 0.0f)));
}

}  // namespace
}  // namespace cc
