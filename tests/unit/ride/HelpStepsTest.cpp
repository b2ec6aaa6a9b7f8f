// The first level's two lessons: full throttle sends the ride off, full brake
// ends the braking lesson.
#include <gtest/gtest.h>

#include "state/SceneNames.h"
#include "tests/unit/ride/SpeedFixture.h"

namespace cc::speedtest {
namespace {

// Level 1 as the controller leaves it: the acceleration hand up and the ride
// waiting. The clock is stopped too, to see the lesson's end start it.
SpeedRun& waitingForThrottle(SpeedRun& run) {
  run.gm().firstAccelHelp = true;
  GameManager::gameIsActive = false;
  run.world().time().setTimeScale(0.0f);
  return run;
}

TEST(AccelerationHelp, FullThrottleStartsTheRideAndSendsOnlyTheFirstPieceOff) {
  SpeedRun run({.level = 1});
  waitingForThrottle(run);
  run.move(200.0f);

  EXPECT_EQ(run.world().time().timeScale(), 1.0f);
  EXPECT_FALSE(run.slider().enabled()) << "locked until the braking lesson";
  EXPECT_FALSE(run.slider().dragTo(120.0f));
  EXPECT_FALSE(run.gm().firstAccelHelp);
  EXPECT_FALSE(run.object("handAnimation").activeSelf());
  EXPECT_TRUE(GameManager::gameIsActive);
  EXPECT_EQ(run.speedsOf(names::kMainTrack).acceleration, 55.0f);
  EXPECT_EQ(run.speedsOf(names::kMainTrack).brake, 55.0f);
  EXPECT_TRUE(run.untouched("Second"));
  EXPECT_TRUE(run.untouched("Third"));
}

TEST(AccelerationHelp, AnythingShortOfFullThrottleKeepsTheLessonWaiting) {
  SpeedRun run({.level = 1});
  waitingForThrottle(run);
  run.move(199.5f);
  EXPECT_TRUE(run.gm().firstAccelHelp);
  EXPECT_EQ(run.world().time().timeScale(), 0.0f);
  EXPECT_TRUE(run.slider().enabled());
  EXPECT_TRUE(run.object("handAnimation").activeSelf());
  EXPECT_FALSE(GameManager::gameIsActive);
  EXPECT_TRUE(run.untouched(names::kMainTrack));
}

// Level 1 at the braking lesson: the trigger gave the slider back and
// stopped the clock, with the slider up from the ride so far.
SpeedRun& atBrakingLesson(SpeedRun& run) {
  run.move(150.0f);
  run.gm().firstBreakHelp = true;
  run.world().time().setTimeScale(0.0f);
  return run;
}

TEST(BrakeHelp, PullingRightDownEndsTheLessonWithoutWritingASpeed) {
  SpeedRun run({.level = 1});
  atBrakingLesson(run);
  run.piece(names::kMainTrack).brakeTargetSpeed = 55.0f;
  run.move(0.0f);

  EXPECT_EQ(run.count("inside "), 1);
  EXPECT_EQ(run.world().time().timeScale(), 1.0f);
  EXPECT_FALSE(run.slider().enabled());
  EXPECT_FALSE(run.gm().firstBreakHelp);
  EXPECT_FALSE(run.object("handStopAnimation").activeSelf());
  EXPECT_EQ(run.speedsOf(names::kMainTrack).brake, 55.0f);
  EXPECT_TRUE(run.untouched("Second"));
  EXPECT_TRUE(run.untouched("Third"));
}

TEST(BrakeHelp, JustAboveTheBottomDoesNothingSpecial) {
  SpeedRun run({.level = 1});
  atBrakingLesson(run);
  run.move(0.5f);
  EXPECT_EQ(run.count("inside "), 0);
  EXPECT_TRUE(run.gm().firstBreakHelp);
  EXPECT_EQ(run.world().time().timeScale(), 0.0f);
  EXPECT_TRUE(run.slider().enabled());
  EXPECT_TRUE(run.object("handStopAnimation").activeSelf());
  for (const char* name : {names::kMainTrack, "Second", "Third"}) EXPECT_TRUE(run.untouched(name));
}

TEST(HelpSteps, MissingLockedSliderIsReportedAndTheLessonStaysOpen) {
  SpeedRun run({.level = 1});
  waitingForThrottle(run);
  run.object(names::kSlider).setName("Speed Slider");
  run.move(200.0f);
  ASSERT_EQ(run.errors().size(), 1u);
  EXPECT_NE(run.errors()[0].find(names::kSlider), std::string::npos);
  EXPECT_TRUE(run.gm().firstAccelHelp);
  EXPECT_EQ(run.world().time().timeScale(), 0.0f);
  EXPECT_TRUE(run.untouched(names::kMainTrack));
}

}  // namespace
}  // namespace cc::speedtest
