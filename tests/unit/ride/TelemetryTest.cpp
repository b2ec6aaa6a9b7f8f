// The ride's telemetry: the riders' forces worked out of the car's motion
// (the meter alone, then a car on real track: level, a known curve, a
// crest), the ride's marks, the best time kept at parking, and the CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/core/Math.h"
#include "ride/GForceMeter.h"
#include "ride/RideRecords.h"
#include "ride/RideTelemetry.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/unit/platform/track/RideFixture.h"

namespace cc {
namespace {

using ridetest::Ride;

// Seconds per meter step, 50 steps to a second.
constexpr float kStep = 0.02f;
constexpr float kG = GForceMeter::kGravity;

// A turn about the up axis from facing +z: 45 degrees faces halfway between +z and +x, which
// matches a velocity of {14, 0, 14}.
glm::quat heading(float degrees) {
  return glm::angleAxis(glm::radians(degrees), axis::up);
}

// ---------------------------------------------------------------- the meter

struct MeterCase {
  const char* name;
  // The velocity before and after one step, and how the car stands.
  glm::vec3 before;
  // The change from before to after, divided by kStep, is the acceleration the meter has to find.
  glm::vec3 after;
  glm::quat rotation;
  // In g and in the order vertical, lateral, longitudinal: up, to the car's right, and forwards
  // are positive.
  CarForces felt;
};

class MeterTest : public ::testing::TestWithParam<MeterCase> {};

// Unsmoothed, one step: what the seat pushes with, in the car's axes.
TEST_P(MeterTest, ReadsTheForcesOfOneStep) {
  const MeterCase& c = GetParam();
  // Zero turns the smoothing off, so one step gives the full reading; the default meter used
  // further down would lag behind it.
  GForceMeter meter(0.0f);
  // The first step only gives the meter a velocity to compare the second one with.
  meter.step(c.before, c.rotation, kStep);
  const CarForces& felt = meter.step(c.after, c.rotation, kStep);
  EXPECT_NEAR(felt.vertical, c.felt.vertical, 1e-3f);
  EXPECT_NEAR(felt.lateral, c.felt.lateral, 1e-3f);
  EXPECT_NEAR(felt.longitudinal, c.felt.longitudinal, 1e-3f);
}

// The quaternion's w comes first, so this is no rotation at all.
const glm::quat kLevel{1.0f, 0.0f, 0.0f, 0.0f};
// Rolled 90 degrees onto its left side: its right axis points up.
const glm::quat kOnItsSide = glm::angleAxis(glm::radians(90.0f), axis::forward);

// A gain of 0.5 * kG * kStep within one step is 0.5 g. At rest the seat holds the riders up with 1
// g; falling, the velocity changes by -1 g and cancels it, leaving 0. On its side the same 1 g of
// support lies along the car's right axis, so it reads as lateral 1 and vertical 0.
INSTANTIATE_TEST_SUITE_P(
    Forces, MeterTest,
    ::testing::Values(
        MeterCase{"at rest on level track", {}, {}, kLevel, {1.0f, 0.0f, 0.0f}},
        MeterCase{"cruising", {0, 0, 20}, {0, 0, 20}, kLevel, {1.0f, 0.0f, 0.0f}},
        MeterCase{
            "cruising another way", {14, 0, 14}, {14, 0, 14}, heading(45.0f), {1.0f, 0.0f, 0.0f}},
        // 0.5 g of speeding up presses the riders into their backrests.
        MeterCase{
            "speeding up", {0, 0, 10}, {0, 0, 10 + 0.5f * kG* kStep}, kLevel, {1.0f, 0.0f, 0.5f}},
        MeterCase{
            "braking", {0, 0, 10}, {0, 0, 10 - 0.3f * kG* kStep}, kLevel, {1.0f, 0.0f, -0.3f}},
        // Turning right (towards +x when heading +z) the car pushes right.
        MeterCase{
            "turning right", {0, 0, 10}, {0.8f * kG * kStep, 0, 10}, kLevel, {1.0f, 0.8f, 0.0f}},
        MeterCase{"falling freely", {0, 0, 10}, {0, -kG* kStep, 10}, kLevel, {0.0f, 0.0f, 0.0f}},
        MeterCase{"standing on its side", {}, {}, kOnItsSide, {0.0f, 1.0f, 0.0f}}),
    test::CaseName());

TEST(Meter, SmoothsAKickAndSettlesOnASteadyPush) {
  GForceMeter meter;
  meter.step({0, 0, 10}, kLevel, kStep);
  // One step of 5 g, then steady speed again: the needle moves, but not to 5.
  const float kicked = meter.step({0, 0, 10 + 5.0f * kG * kStep}, kLevel, kStep).longitudinal;
  // Wide bounds on purpose: the smoothed value must respond to the kick but stay well short of 5,
  // whatever the exact filter gives.
  EXPECT_GT(kicked, 0.2f);
  EXPECT_LT(kicked, 2.0f);
  // Carries on from the speed the kick reached, so that the next step changes it by 0.4 g only and
  // adds no second jolt.
  float speed = 10 + 5.0f * kG * kStep;
  // 50 steps of 0.02 s make the one second the meter has to settle.
  for (int i = 0; i < 50; ++i) {
    speed += 0.4f * kG * kStep;
    meter.step({0, 0, speed}, kLevel, kStep);
  }
  EXPECT_NEAR(meter.forces().longitudinal, 0.4f, 0.01f) << "settled after a second";
  meter.reset();
  // The speed jumps from about 15 to 50 m/s in one step, which would read as a huge push if the
  // meter still held the old velocity.
  EXPECT_FLOAT_EQ(meter.step({0, 0, 50}, kLevel, kStep).longitudinal, 0.0f)
      << "a car put elsewhere has no change of velocity to go by";
}

// ---------------------------------------------------------------- a car on track

// A lead car "Cart1" with its instruments on a course of the test's, the
// ride let go from the start, in a scene of the given level.
class TelemetryRide : public Ride {
 public:
  // The classes are registered before the scene opens, and the scene's name carries the level the
  // record reports. gameIsActive is static and outlives a test, so it is set here each time; a
  // test that wants the ride held back must clear it after this constructor.
  explicit TelemetryRide(const std::string& scene = "Level4") {
    registerClass<RideTelemetry>();
    registerClass<GameManager>();
    // An empty scene of the level's name: the course is the test's.
    scenes().add(scene, [](World&) {});
    world().openScene(0);
    GameManager::gameIsActive = true;
  }

  // Puts the car on the piece already at speed, so tests need no run-up. Call it before
  // telemetry(), which dereferences the pointer set here.
  RailCart& lead(TrackPiece& first, float speedKmh, float distance = 0.0f) {
    RailCart& car = cart(names::kLeadCar, &first, distance);
    car.speed = speedKmh;
    telemetry_ = car.gameObject().addComponent<RideTelemetry>();
    return car;
  }

  // Null while there is no record system or no ride in it. The shared pointer keeps the record
  // alive for a caller that holds on to it.
  std::shared_ptr<const RideRecord> record() {
    const RideRecords* rides = world().findSystem<RideRecords>();
    return rides ? rides->latest() : nullptr;
  }
  const RideTelemetry& telemetry() const { return *telemetry_; }

 private:
  RideTelemetry* telemetry_ = nullptr;
};

constexpr float kCruise = 72.0f;  // km/h: 20 m/s

TEST(Telemetry, LevelStraightReadsOneGUpAndNothingSideways) {
  TelemetryRide ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 2000.0f);
  // Both target speeds equal the starting speed, so the track neither speeds the car up nor brakes
  // it, and the forces come from the track's shape alone.
  track.setSpeeds(kCruise, 4000.0f, kCruise, 4000.0f);
  ride.lead(track.first(), kCruise);
  ride.seconds(3.0);
  EXPECT_NEAR(ride.telemetry().speed(), kCruise, 0.05f);
  EXPECT_NEAR(ride.telemetry().verticalG(), 1.0f, 0.005f);
  EXPECT_NEAR(ride.telemetry().lateralG(), 0.0f, 0.005f);
  EXPECT_NEAR(ride.telemetry().longitudinalG(), 0.0f, 0.005f);
  // 20 m/s for 3 s is 60 m; the metre of tolerance leaves room for a few steps more or less.
  EXPECT_NEAR(ride.telemetry().distance(), 20.0f * 3.0f, 1.0f);
}

struct CurveCase {
  const char* name;
  float radius;
  // The sign gives the side: positive bends right, negative left.
  float degrees;
  float speedKmh;
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

// In the middle of a flat curve the riders are pushed sideways with v²/r.
TEST_P(CurveTest, LateralGIsTheCentripetalAcceleration) {
  const CurveCase& c = GetParam();
  TelemetryRide ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Lead-in", 100.0f);
  TrackPiece& bend = track.curve("Bend", c.radius, c.degrees);
  track.straight("Lead-out", 400.0f);
  track.setSpeeds(c.speedKmh, 8000.0f, c.speedKmh, 8000.0f);
  // Starts 90 m along the 100 m lead-in, which leaves 10 m of straight before the bend.
  RailCart& car = ride.lead(track.first(), c.speedKmh, 90.0f);
  // The length of the bend along the track, for example 80 m * 120 degrees in radians, about 168
  // m. Half of it is far enough in for the smoothed reading to have settled.
  const float arc = c.radius * glm::radians(std::fabs(c.degrees));
  ASSERT_TRUE(ride.until(
      [&] { return car.currentPiece() == &bend && car.distanceAlongPiece() > arc * 0.5f; }, 60.0))
      << "the car never reached the middle of the bend";
  const float v = c.speedKmh / 3.6f;
  // At 72 km/h, 20² / (80 * kG) is about 0.51 g to the right; at 54 km/h, 15² / (30 * kG) is about
  // 0.76 g to the left, hence negative.
  const float expected = v * v / (c.radius * kG) * (c.degrees > 0.0f ? 1.0f : -1.0f);
  EXPECT_NEAR(ride.telemetry().lateralG(), expected, std::fabs(expected) * 0.02f);
  EXPECT_NEAR(ride.telemetry().verticalG(), 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Bends, CurveTest,
                         ::testing::Values(CurveCase{"wide right", 80.0f, 120.0f, 72.0f},
                                           CurveCase{"tight left", 30.0f, -150.0f, 54.0f}),
                         test::CaseName());

TEST(Telemetry, ACrestLightensTheRidersAndADipPressesThemDown) {
  TelemetryRide ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Lead-in", 60.0f);
  track.climb("Up", 60.0f, 12.0f);
  track.climb("Down", 60.0f, -12.0f);
  track.straight("Lead-out", 300.0f);
  track.setSpeeds(kCruise, 8000.0f, kCruise, 8000.0f);
  RailCart& car = ride.lead(track.first(), kCruise, 50.0f);
  // Both extremes start from the 1 g of level track and are gathered inside the condition below,
  // which is evaluated again and again as the ride goes on.
  float lightest = 1.0f;
  float heaviest = 1.0f;
  ASSERT_TRUE(ride.until(
      [&] {
        lightest = std::min(lightest, ride.telemetry().verticalG());
        heaviest = std::max(heaviest, ride.telemetry().verticalG());
        // The ride goes on 30 m past the hill so that the dip at its foot, where the track levels
        // out, is measured too.
        return car.currentPiece() && car.currentPiece()->gameObject().name() == "Lead-out" &&
               car.distanceAlongPiece() > 30.0f;
      },
      60.0));
  EXPECT_LT(lightest, 0.9f) << "over the top";
  EXPECT_GT(lightest, 0.0f) << "a gentle hill keeps the riders in their seats";
  EXPECT_GT(heaviest, 1.1f) << "into the climb";
  EXPECT_NEAR(ride.telemetry().lateralG(), 0.0f, 0.01f);
}

TEST(Telemetry, TheRideIsTimedFromItsLetGoAndMarkedAtItsVolumes) {
  TelemetryRide ride;
  // Must follow the constructor, which sets the flag to true; now the ride is held until the test
  // lets it go.
  GameManager::gameIsActive = false;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 2000.0f);
  track.setSpeeds(kCruise, 4000.0f, kCruise, 4000.0f);
  RailCart& car = ride.lead(track.first(), kCruise);
  ride.volume(triggers::kStation, {0, 0, 40}, {4, 4, 2});
  ride.volume(triggers::kSpeedCheck, {0, 0, 60}, {4, 4, 2});
  // A volume with a name the ride does not know: the exact list of marks below fails if it leaves
  // one.
  ride.volume("somethingElse", {0, 0, 70}, {4, 4, 2});
  ride.volume(triggers::kPark, {0, 0, 80}, {4, 4, 2});
  ride.seconds(1.0);
  ASSERT_NE(ride.record(), nullptr);
  EXPECT_TRUE(ride.record()->empty()) << "held in the opening shot: no ride yet";
  // The timing is checked from where the car's centre really is at the let-go, not from an assumed
  // 0.
  const float letGoAt = car.transform().position().z;
  GameManager::gameIsActive = true;
  // At 20 m/s this is time for 120 m, well beyond the last volume at 80 m.
  ride.seconds(6.0);

  const RideRecord& record = *ride.record();
  EXPECT_EQ(record.level(), 4) << "from the scene's name";
  ASSERT_FALSE(record.empty());
  EXPECT_FLOAT_EQ(record.samples().front().time, 0.0f);
  std::vector<std::string> marks;
  // Below any real time, so that the first sample at 0 passes the check for strictly rising times.
  float previous = -1.0f;
  for (const TelemetrySample& s : record.samples()) {
    EXPECT_GT(s.time, previous);
    previous = s.time;
    if (s.events) marks.push_back(rideevent::names(s.events));
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"station", "speedCheck", "parked"}));
  // The time is optional and dereferenced below. Let go with its centre at 0, the car would touch
  // the volume at 77.8 m, so after about 3.9 s.
  ASSERT_TRUE(record.parkedAfter());
  // The car's front (1.2 m ahead of its centre) meets the volume's near face.
  EXPECT_NEAR(*record.parkedAfter(), (80.0f - 1.0f - 1.2f - letGoAt) / 20.0f, 0.05f);
}

struct BestCase {
  const char* name;
  // The best kept before the ride (ms), none when absent.
  int before;
  bool newBest;
};

class BestTimeTest : public ::testing::TestWithParam<BestCase> {};

TEST_P(BestTimeTest, ParkingKeepsTheBestTime) {
  const BestCase& c = GetParam();
  TelemetryRide ride("Level7");
  // A negative value writes no key at all, which is how a first ride looks. The level in the key
  // must match the scene's name, "Level7".
  if (c.before >= 0) ride.store().setInt(keys::bestTime(7), c.before);
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 500.0f);
  track.setSpeeds(kCruise, 4000.0f, kCruise, 4000.0f);
  ride.lead(track.first(), kCruise);
  ride.volume(triggers::kPark, {0, 0, 60}, {4, 4, 2});
  // Time for 100 m at 20 m/s, so the car is sure to reach the volume at 60 m.
  ride.seconds(5.0);
  const RideRecord& record = *ride.record();
  ASSERT_TRUE(record.parkedAfter());
  // The same conversion as for the stored time, so the two compare exactly as whole milliseconds.
  const int thisRide = rideMilliseconds(*record.parkedAfter());
  EXPECT_EQ(record.newBest(), c.newBest);
  EXPECT_EQ(ride.store().getInt(keys::bestTime(7)), c.newBest ? thisRide : c.before);
  // The earlier best stays readable even when this ride beat it; -1 again stands for none.
  EXPECT_EQ(record.bestBefore().value_or(-1), c.before);
}

// The front meets the volume after (60 - 1 - 1.2) / 20, about 2.9 s, so 60000 ms is beaten and
// 1000 ms is not.
INSTANTIATE_TEST_SUITE_P(Best, BestTimeTest,
                         ::testing::Values(BestCase{"the first time", -1, true},
                                           BestCase{"beaten", 60000, true},
                                           BestCase{"not beaten", 1000, false}),
                         test::CaseName());

// ---------------------------------------------------------------- the file

TEST(RideCsv, OneRowAStepUnderAHeader) {
  RideRecord record(3);
  record.add({0.0f, 0.0f, 0.0f, {}, 0});
  // The forces are sums of powers of two, exact in a float, so their four decimals print without
  // rounding.
  record.add({0.02f, 0.1f, 18.0f, {1.25f, -0.5f, 0.125f}, 0});
  // Marks go onto the sample added last. Events are bits, so two can share one row, and the file
  // joins their names with a plus.
  record.mark(rideevent::kStation | rideevent::kSwitch);
  std::ostringstream out;
  record.writeCsv(out);
  EXPECT_EQ(out.str(),
            "time,distance,speed,vertical_g,lateral_g,longitudinal_g,event\n"
            "0.00,0.000,0.000,1.0000,0.0000,0.0000,\n"
            "0.02,0.100,18.000,1.2500,-0.5000,0.1250,station+switch\n");
}

TEST(RideTime, ReadsAsMinutesSecondsAndHundredths) {
  // Minutes are not padded but seconds are: 81104 ms is 60000 + 21104, so 1:21.10. A negative time
  // reads as zero.
  EXPECT_EQ(rideTimeText(0), "0:00.00");
  EXPECT_EQ(rideTimeText(7254), "0:07.25");
  EXPECT_EQ(rideTimeText(81104), "1:21.10");
  EXPECT_EQ(rideTimeText(-5), "0:00.00");
}

}  // namespace
}  // namespace cc
