/*
 * Checks the two ways into a pause and the way back out. PauseGame() raises the overlay first and
 * stops the clock a moment later, while the back key does both within one frame and also resumes.
 * Which way the back key goes depends on the static flags gameIsPause and gameIsActive, so the
 * tests put the ride into different states before pressing it. Frames still run while the time
 * scale is 0, which lets a test show that nothing moves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/level/LevelFixture.h"

namespace cc::test {
namespace {

// The signs of a running game after the back key. It leaves gameIsActive out, so it also fits
// states in which the ride itself is not active.
void expectResumed(LevelRun& run) {
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
  EXPECT_FALSE(run.active("pausePage"));
  EXPECT_FALSE(GameManager::gameIsPause);
  EXPECT_TRUE(run.active("HUD"));
}

TEST(Pause, ButtonStopsTheClockAMomentAfterTheOverlayComesUp) {
  LevelRun run({.withAds = true});
  run.startRide(3);
  run.run(2.0);
  run.gm().PauseGame();
  EXPECT_TRUE(run.active("pausePage"));
  EXPECT_TRUE(GameManager::gameIsPause);
  EXPECT_FALSE(run.active("HUD"));
  EXPECT_TRUE(run.logged("showMediumBanner"));
  EXPECT_TRUE(run.logged("----- RunActions pageType=ShowinterAd"));
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
  run.frame();
  EXPECT_FLOAT_EQ(run.timeScale(), 0.0f);

  // Read only after the clock has stopped, since a tick before that could still change it. Five
  // seconds at normal speed would take five ticks off.
  const std::string shown = run.timerText();
  run.run(5.0);
  EXPECT_EQ(run.timerText(), shown) << "the countdown waits while paused";

  run.pressBack();
  expectResumed(run);
  EXPECT_EQ(run.count("showBanner"), 2);  // at the opening and now
}

TEST(Pause, BackKeyPausesTheRideAtOnceWithoutAnAdvertisementPage) {
  LevelRun run({.withAds = true});
  run.startRide(3);
  run.pressBack();
  EXPECT_TRUE(GameManager::gameIsPause);
  EXPECT_TRUE(run.active("pausePage"));
  EXPECT_FALSE(run.active("HUD"));
  EXPECT_FLOAT_EQ(run.timeScale(), 0.0f);
  EXPECT_TRUE(run.logged("showMediumBanner"));
  EXPECT_FALSE(run.logged("----- RunActions pageType=ShowinterAd"));
  run.pressBack();
  expectResumed(run);
}

// A state in which gameIsActive is false. enter() gets a LevelRun with no level open and has to
// start one itself.
struct InactiveState {
  const char* name;
  std::function<void(LevelRun&)> enter;
};

// With the ride inactive, the back key must not open the pause page. The last state sets the time
// scale to 0 by hand, so there the clock check proves that the key starts time again.
TEST(Pause, BackKeyOutsideTheRideShowsTheHudAndRunsTheClockWithoutPausing) {
  const InactiveState states[] = {
      {"opening shot", [](LevelRun& run) { run.start(3); }},
      {"parked",
       [](LevelRun& run) {
         run.startRide(3);
         run.gm().CartParked();
       }},
      {"failing",
       [](LevelRun& run) {
         run.startRide(3);
         run.gm().LevelFailed();
       }},
      {"switch tutorial hold",
       [](LevelRun& run) {
         run.startRide(2);
         GameManager::gameIsActive = false;
         run.gm().firstSwitchHelp = true;
         run.world().time().setTimeScale(0.0f);
       }},
  };
  for (const InactiveState& state : states) {
    SCOPED_TRACE(state.name);
    LevelRun run;
    state.enter(run);
    run.frame();
    run.pressBack();
    expectResumed(run);
  }
}

// The key press plays a frame of its own: 1.0 + 0.25 + 2.75 makes the 4 s between parking and
// completion, so the press has neither cancelled nor delayed it.
TEST(Pause, ParkedRideStillCompletesAfterTheBackKey) {
  LevelRun run;
  run.startRide(3);
  run.gm().CartParked();
  run.run(1.0);
  run.pressBack();
  run.run(2.75);
  EXPECT_EQ(run.scene(), "LevelComplete");
}

TEST(Pause, ButtonDoesNothingWhileTheRideIsNotActive) {
  LevelRun run({.withAds = true});
  run.start(3);
  run.gm().PauseGame();
  // Gives a delayed time stop the frame it would need to show itself.
  run.frame();
  EXPECT_FALSE(GameManager::gameIsPause);
  EXPECT_FALSE(run.active("pausePage"));
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
  EXPECT_FALSE(run.logged("----- RunActions pageType=ShowinterAd"));
}

TEST(Pause, FlagLeftOverFromAnEarlierLevelBlocksTheButtonUntilTheBackKey) {
  LevelRun run;
  GameManager::gameIsPause = true;  // the earlier level ended while paused
  run.startRide(3);
  run.gm().PauseGame();
  run.frame();
  EXPECT_FALSE(run.active("pausePage"));
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);

  run.pressBack();  // resumes, since the flag says paused
  expectResumed(run);

  run.gm().PauseGame();
  run.frame();
  EXPECT_TRUE(run.active("pausePage"));
  EXPECT_FLOAT_EQ(run.timeScale(), 0.0f);
}

// The extra second would reveal a stop that was merely late instead of cancelled.
TEST(Pause, ResumeBeforeTheClockStopsKeepsItRunning) {
  LevelRun run;
  run.startRide(3);
  run.gm().PauseGame();
  run.pressBack();  // within the same frame as the pending time stop
  run.run(1.0);
  expectResumed(run);
}

// camIndx follows the enabled camera, 1 for the main one and 2 for the driver's, and each switch
// logs the new index.
TEST(ChangeCam, TogglesBetweenTheChaseAndTheDriverCamera) {
  LevelRun run;
  run.startRide(3);
  run.gm().ChangeCam();
  EXPECT_FALSE(run.camera("Main Camera").enabled());
  EXPECT_TRUE(run.camera("Driver Camera").enabled());
  EXPECT_EQ(run.gm().camIndx, 2);
  run.gm().ChangeCam();
  EXPECT_TRUE(run.camera("Main Camera").enabled());
  EXPECT_FALSE(run.camera("Driver Camera").enabled());
  EXPECT_EQ(run.gm().camIndx, 1);
  EXPECT_EQ(run.lines().back(), "cam 1");
  EXPECT_TRUE(run.logged("cam 2"));
}

}  // namespace
}  // namespace cc::test
