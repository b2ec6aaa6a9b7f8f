// The driver's decisions on small levels of the tests' own: the lessons, the
// speed check, the station stop, the points, the couplings on a bend and the
// other cart at a crossing. Where a test shows a danger, a ride without the
// driver (the lever at full, nothing else) shows that the danger is real.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/track/TrackSwitch.h"
#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/unit/app/headless/RideFixture.h"

namespace cc::autopilottest {
namespace {

// ---------------------------------------------------------------- the lessons of level 1

// Level 1: the slider writes nothing but the lesson's 55 on "TrackMain"; the
// pieces after it carry their own speeds, slowing for the car park.
LevelData lessonsLevel() {
  LevelData level = fixtureLevel(1, "Lessons");
  level.course.drive({50.0f, 2000.0f, 50.0f, 3000.0f}).straight(80.0f);
  level.course.drive({12.0f, 2000.0f, 12.0f, 3000.0f}).straight(20.0f).name("BrakeZone");
  level.course.drive({12.0f, 1500.0f, 12.0f, 9000.0f}).straight(40.0f).name("Parking");
  level.parking = {"Parking", 10.0f, 25.0f, 1};
  level.trigger(triggers::kBrake, "BrakeZone", 0.0f);
  return level;
}

TEST(Lessons, FullLeverWhenTheHandShowsThenExactlyZeroAtTheBrakingLesson) {
  RideFixture ride(lessonsLevel());
  GameManager& gm = ride.controller();
  ASSERT_TRUE(ride.rideUntil([&] { return gm.handAnimation.get()->activeSelf(); }, 8.0));
  // The driver's answer comes with the next frame.
  ride.frame();
  EXPECT_FALSE(gm.handAnimation.get()->activeSelf());
  EXPECT_FALSE(gm.firstAccelHelp);
  EXPECT_TRUE(GameManager::gameIsActive);
  EXPECT_FLOAT_EQ(ride.lever().value(), 200.0f);
  EXPECT_FLOAT_EQ(ride.piece(names::kMainTrack).brakeTargetSpeed, 55.0f);

  ASSERT_TRUE(ride.rideUntil([&] { return gm.handStopAnimation.get()->activeSelf(); }, 60.0));
  EXPECT_EQ(ride.world().time().timeScale(), 0.0f);
  ride.frame();
  EXPECT_FLOAT_EQ(ride.lever().value(), 0.0f);
  EXPECT_EQ(ride.count("inside "), 1);
  EXPECT_FALSE(gm.handStopAnimation.get()->activeSelf());
  EXPECT_EQ(ride.world().time().timeScale(), 1.0f);

  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(ride.eventsStartingWith("throttle lesson"), 1);
  EXPECT_EQ(ride.eventsStartingWith("braking lesson"), 1);
  EXPECT_TRUE(ride.errors().empty());
}

// ---------------------------------------------------------------- the speed check

LevelData speedCheckLevel() {
  LevelData level = fixtureLevel(4, "Speed check");
  level.course.straight(150.0f).name("Approach");
  level.course.straight(60.0f).name("Check");
  parkAtTheEnd(level);
  level.trigger(triggers::kSpeedCheck, "Check", 10.0f);
  return level;
}

class SpeedCheck : public ::testing::TestWithParam<int> {};

// The check fails from a written 90; the driver keeps just under it as the
// train comes into the volume (at 60 fps the lever at 170 or below) and goes
// full speed elsewhere, whatever the frame rate makes of the lever.
TEST_P(SpeedCheck, TheWrittenSpeedStaysUnderTheLimitAtTheCheckOnly) {
  const int fps = GetParam();
  RideFixture ride(speedCheckLevel(), fps);
  float fastestWritten = 0.0f;
  float writtenComingIn = 0.0f;
  ride.watch([&] {
    const float written = ride.controller().cartMainSpeed;
    fastestWritten = std::max(fastestWritten, written);
    const RailCart& lead = ride.lead();
    // The lead car's body reaches the volume 1.6 m before its centre does.
    if (lead.pieceName() == "Check" && lead.distanceAlongPiece() > 4.0f &&
        lead.distanceAlongPiece() < 9.0f) {
      writtenComingIn = std::max(writtenComingIn, written);
    }
  });
  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(ride.count("crashed"), 0);
  EXPECT_LT(writtenComingIn, 90.0f);
  EXPECT_GE(writtenComingIn, 80.0f);
  EXPECT_GE(fastestWritten, 99.0f);
}

TEST(SpeedCheck, AtFullLeverTheSameCheckCrashesTheTrain) {
  RideFixture ride(speedCheckLevel());
  ride.takeTheWheel(false);
  ride.playOpening();
  ride.drag(200.0f);
  EXPECT_EQ(ride.rideToTheEnd(), "LevelFailed");
  EXPECT_EQ(ride.count("crashed"), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SpeedCheck, ::testing::Values(60, 30, 20));

// ---------------------------------------------------------------- the station stop

LevelData stationLevel() {
  LevelData level = fixtureLevel(3, "Station");
  level.course.straight(60.0f).name("Approach");
  level.course.station().straight(60.0f).name("Platform").cruise();
  level.course.straight(80.0f).name("Onward");
  parkAtTheEnd(level);
  level.stations.push_back({"Halt", "Platform", 12.0f, 30.0f, 1, {}});
  return level;
}

// The station sets the brakes under the train to 0; only a lever move writes
// the course again. The driver moves it as soon as the HUD is back.
TEST(StationStop, TheDriverSetsOffAgainAsSoonAsTheStopEnds) {
  RideFixture ride(stationLevel());
  GameManager& gm = ride.controller();
  ASSERT_TRUE(ride.rideUntil([&] { return ride.lead().pieceName() == "Platform"; }, 30.0));
  ASSERT_TRUE(ride.rideUntil([&] { return !gm.HUD.get()->activeSelf(); }, 5.0));
  ASSERT_TRUE(ride.rideUntil([&] { return ride.lead().speed == 0.0f; }, 5.0));
  ASSERT_TRUE(ride.rideUntil([&] { return gm.HUD.get()->activeSelf(); }, 7.0));
  const double stopEnded = ride.now();
  ASSERT_TRUE(ride.rideUntil([&] { return ride.lead().speed > 1.0f; }, 2.0));
  EXPECT_LT(ride.now() - stopEnded, 0.2);
  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(ride.eventsStartingWith("sets off again"), 1);
  EXPECT_EQ(ride.eventsStartingWith("station 1 reached"), 1);
}

// ---------------------------------------------------------------- the points

struct PointsCase {
  const char* name;
  std::vector<std::string> positions;
  int start;
  int presses;
  float canSwitchAt = 20.0f;
};

// Points at the end of "Points": the way on curves right to the car park; a
// spur to the left runs across another line ("trackCrossedTrigger"), a
// straight one onto a broken bridge ("levelFailedTrigger").
LevelData pointsLevel(const PointsCase& points, int number) {
  LevelData level = fixtureLevel(number, "Points");
  level.course.straight(120.0f).name("Points");
  level.course.curve(60.0f, 30.0f).name("RightWay").straight(60.0f);
  parkAtTheEnd(level);
  CourseData spur("WrongWay");
  spur.branchFrom("Points").curve(60.0f, -30.0f).straight(150.0f);
  level.branches.push_back(spur);
  CourseData bridge("Bridge");
  bridge.branchFrom("Points").straight(150.0f);
  level.branches.push_back(bridge);
  int right = 0;
  for (size_t i = 0; i < points.positions.size(); ++i) {
    if (points.positions[i] == "RightWay") right = static_cast<int>(i);
  }
  level.trackSwitch = SwitchData{"Points", points.positions, points.start, right};
  level.trigger(triggers::kCanSwitch, "Points", points.canSwitchAt);
  level.trigger(triggers::kCannotSwitch, "RightWay", 6.0f);
  level.trigger(triggers::kCannotSwitch, "WrongWay01", 6.0f);
  level.trigger(triggers::kCannotSwitch, "Bridge01", 6.0f);
  level.trigger(triggers::kTrackCrossed, "WrongWay02", 60.0f);
  level.trigger(triggers::kLevelFailed, "Bridge01", 80.0f);
  return level;
}

class Points : public ::testing::TestWithParam<PointsCase> {};

// The driver switches to the way that leads to the car park, pressing as
// often as it takes once switching is allowed ("canSwitch"), and not at all
// when the points are right.
TEST_P(Points, TheDriverTakesTheWayThatLeadsOn) {
  const PointsCase& points = GetParam();
  RideFixture ride(pointsLevel(points, 4));
  const TrackSwitch& trackSwitch = *ride.world().find(names::kSwitch)->getComponent<TrackSwitch>();
  int moves = 0;
  int seen = trackSwitch.desiredPosition;
  std::set<std::string> pieces;
  ride.watch([&] {
    if (trackSwitch.desiredPosition != seen) ++moves;
    seen = trackSwitch.desiredPosition;
    if (ride.inTheLevel()) pieces.insert(ride.lead().pieceName());
  });
  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(moves, points.presses);
  EXPECT_TRUE(pieces.contains("RightWay"));
  EXPECT_FALSE(pieces.contains("WrongWay01"));
  EXPECT_FALSE(pieces.contains("Bridge01"));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Points,
    ::testing::Values(PointsCase{"SetForTheWrongWay", {"WrongWay01", "RightWay"}, 0, 1},
                      PointsCase{"AlreadyRight", {"WrongWay01", "RightWay"}, 1, 0},
                      PointsCase{"TwoWrongWays", {"WrongWay01", "Bridge01", "RightWay"}, 0, 2},
                      PointsCase{"BridgeFirst", {"Bridge01", "RightWay", "WrongWay01"}, 0, 1},
                      // Switching opens just before the points: the driver's
                      // stop for the wrong way must come after it.
                      PointsCase{"OpensLate", {"WrongWay01", "RightWay"}, 0, 1, 117.0f}),
    test::CaseName());

// On level 2 the switch button works only during its lesson; the driver
// waits for the lesson before the points and answers it at once.
TEST(Points, OnLevelTwoTheSwitchLessonIsAnsweredWithTheButton) {
  LevelData level = pointsLevel({"Lesson", {"WrongWay01", "RightWay"}, 0, 1}, 2);
  level.trigger(triggers::kSwitchLesson, "Points", 70.0f);
  RideFixture ride(level);
  GameManager& gm = ride.controller();
  ASSERT_TRUE(ride.rideUntil([&] { return gm.firstSwitchHelp; }, 40.0));
  EXPECT_EQ(ride.world().time().timeScale(), 0.0f);
  ride.frame();
  EXPECT_FALSE(gm.firstSwitchHelp);
  EXPECT_FALSE(gm.trackSwitchHandAnim.get()->activeSelf());
  EXPECT_EQ(ride.world().time().timeScale(), 1.0f);
  EXPECT_EQ(ride.world().find(names::kSwitch)->getComponent<TrackSwitch>()->desiredPosition, 1);
  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(ride.eventsStartingWith("switch lesson"), 1);
}

// ---------------------------------------------------------------- couplings on a bend

// A hairpin of radius 13 whose couplings break above 40 km/h, lowered 30 m
// before it and raised again 30 m after it.
LevelData hairpinLevel() {
  LevelData level = fixtureLevel(7, "Hairpin");
  level.course.straight(150.0f).name("Approach");
  level.course.curve(13.0f, 180.0f).name("Hairpin");
  level.course.straight(100.0f).name("Exit");
  parkAtTheEnd(level);
  level.couplings("Approach", -30.0f, couplingStrengthFor(13.0f, 40.0f, level.carSpacing));
  level.couplings("Exit", 30.0f, kStrongCouplings);
  return level;
}

TEST(Bends, TheDriverSlowsForAHairpinWhoseCouplingsAreWeak) {
  RideFixture ride(hairpinLevel());
  float fastestOnTheBend = 0.0f;
  ride.watch([&] {
    for (int car = 1; car <= 3; ++car) {
      const auto* cart = ride.world().find(names::car(car))->getComponent<RailCart>();
      if (cart->pieceName() == "Hairpin")
        fastestOnTheBend = std::max(fastestOnTheBend, cart->speed);
    }
  });
  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(ride.count("failed"), 0);
  EXPECT_LT(fastestOnTheBend, 40.0f);
  EXPECT_GT(fastestOnTheBend, 20.0f);
}

TEST(Bends, AtFullLeverTheSameHairpinBreaksACoupling) {
  RideFixture ride(hairpinLevel());
  ride.takeTheWheel(false);
  ride.playOpening();
  ride.drag(200.0f);
  EXPECT_EQ(ride.rideToTheEnd(), "LevelFailed");
  EXPECT_EQ(ride.count("failed"), 1);
}

// ---------------------------------------------------------------- the other cart

// A works cart woken without warning 100 m before a crossing that it reaches
// together with a train at full speed.
LevelData crossingLevel() {
  LevelData level = fixtureLevel(9, "Crossing");
  level.course.straight(200.0f).name("CrossingRun");
  parkAtTheEnd(level);
  OtherCartData works;
  works.course = CourseData("AiTrack");
  works.course.across({"CrossingRun", 120.0f, 90.0f, 40.0f});
  works.course.drive({40.0f, 2500.0f, 40.0f, 3000.0f}).straight(100.0f);
  works.course.drive({0.0f, 2500.0f, 0.0f, 3000.0f}).straight(30.0f);
  works.startDistance = 5.0f;
  level.otherCart = works;
  level.trigger(triggers::kWakeOtherCart, "CrossingRun", 20.0f);
  return level;
}

TEST(Crossings, TheDriverWaitsForTheOtherCartToPass) {
  RideFixture ride(crossingLevel());
  EXPECT_EQ(ride.rideToTheEnd(), "LevelComplete");
  EXPECT_EQ(ride.count("name of collistion AiCart"), 0);
  EXPECT_GE(ride.eventsStartingWith("lever"), 2);
  bool waited = false;
  for (const std::string& event : ride.events()) {
    waited = waited || event.find("wait for AiCart") != std::string::npos;
  }
  EXPECT_TRUE(waited);
}

TEST(Crossings, AtFullLeverTheTrainHitsTheOtherCart) {
  RideFixture ride(crossingLevel());
  ride.takeTheWheel(false);
  ride.playOpening();
  ride.drag(200.0f);
  ride.rideToTheEnd();
  EXPECT_GE(ride.count("name of collistion AiCart"), 1);
}

// ---------------------------------------------------------------- the map

// The driver finds the volumes where the level put them: the lead car's body
// touches a volume half a car length before its centre reaches it.
TEST(RideMap, FindsTheVolumesAndCrossingsWhereTheLevelPutThem) {
  RideFixture ride(crossingLevel());
  ride.frame();
  const RideMap* map = ride.driver().map();
  ASSERT_NE(map, nullptr);
  const auto passage = [&](const std::string& piece, const std::string& volume) {
    const RideMap::Piece& found =
        map->pieces()[static_cast<size_t>(map->indexOf(&ride.piece(piece)))];
    for (const RideMap::Passage& p : found.passages) {
      if (map->volumes()[static_cast<size_t>(p.volume)].name == volume) return p.enter;
    }
    return -1.0f;
  };
  EXPECT_NEAR(passage("CrossingRun", triggers::kWakeOtherCart), 20.0f - map->carHalfLength(), 0.6f);
  EXPECT_NEAR(passage("Parking", triggers::kPark), 15.0f - map->carHalfLength(), 0.6f);
  const RideMap::Piece& run =
      map->pieces()[static_cast<size_t>(map->indexOf(&ride.piece("CrossingRun")))];
  ASSERT_EQ(run.crossings.size(), 1u);
  EXPECT_NEAR(run.crossings[0].at, 120.0f, 1.5f);
  EXPECT_NEAR(run.crossings[0].otherAt, 40.0f, 1.5f);
  EXPECT_EQ(map->others().size(), 1u);
  EXPECT_EQ(map->train().size(), 3u);
}

}  // namespace
}  // namespace cc::autopilottest
