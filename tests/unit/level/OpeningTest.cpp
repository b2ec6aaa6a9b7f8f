/*
 * Plays a level from the opening of its scene to the start of the ride and checks what the
 * controller has set up by then: cameras, HUD, countdown and reward. Time is counted in
 * quarter-second frames from the controller's first frame, and the ride starts six seconds later.
 * The rewards and the active flag are static on GameManager, so a test that plants such a value
 * does it after building its LevelRun.
 */
#include <gtest/gtest.h>

#include "tests/unit/level/LevelFixture.h"

namespace cc::test {
namespace {

TEST(Opening, HoldsTheRideForSixSecondsOnTheFlightCamera) {
  LevelRun run;
  run.start(3);
  GameManager& gm = run.gm();
  EXPECT_EQ(GameManager::_instance.get(), &gm);
  EXPECT_FALSE(GameManager::gameIsActive);
  EXPECT_FALSE(run.active("HUD"));
  EXPECT_FALSE(run.active("pausePage"));
  EXPECT_FALSE(run.chase().enabled());
  EXPECT_TRUE(run.flight().enabled());
  EXPECT_TRUE(run.services().keepAwake());

  // 5.75 s is 23 frames, one short of the start. The log line comes with the start, so its absence
  // shows that the level has not been set up early.
  run.run(5.75);
  EXPECT_FALSE(GameManager::gameIsActive);
  EXPECT_FALSE(run.logged("levelSelection current level 3"));

  run.frame();  // six seconds after the scene started
  EXPECT_TRUE(GameManager::gameIsActive);
  EXPECT_TRUE(run.active("HUD"));
  EXPECT_TRUE(run.chase().enabled());
  EXPECT_FALSE(run.flight().enabled());
  EXPECT_TRUE(run.logged("levelSelection current level 3"));
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// Opens the scene by hand because start() would play the first frame at once, leaving no moment to
// set the flag between building the scene and starting the controller.
TEST(Opening, ClearsALostLevelLeftInTheScene) {
  LevelRun run;
  run.world().openScene(0);
  run.gm().isLevelFailed = true;
  run.frame();
  EXPECT_FALSE(run.gm().isLevelFailed);
}

TEST(Opening, ReportsTheGameToTheAdsOnlyWhenTheyArePresent) {
  LevelRun withAds({.withAds = true});
  withAds.store().setInt("unlockLevels", 4);
  withAds.start(2);
  EXPECT_TRUE(withAds.logged("----- RunActions pageType=InGame"));
  EXPECT_TRUE(withAds.logged("showBanner"));

  LevelRun withoutAds;
  withoutAds.start(2);
  EXPECT_FALSE(withoutAds.logged("showBanner"));
  EXPECT_TRUE(withoutAds.errors().empty());
}

// What a level should look like once the ride has started; reward is the value expected in both
// levelScore and levelMoney.
struct SetUpCase {
  int level;
  bool countdownShown;
  int reward;
  bool rideActive;
};

TEST(CheckLevel, SetsEachLevelUp) {
  const SetUpCase cases[] = {
      {1, false, 1000, false}, {2, true, 2000, true},  {3, true, 2500, true},
      {4, true, 3000, true},   {5, true, 4500, true},  {6, true, 6000, true},
      {7, true, 7500, true},   {8, true, 8000, true},  {9, true, 8500, true},
      {10, true, 9000, true},  {12, true, 9000, true}, {15, true, 9000, true},
  };
  for (const SetUpCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelRun run;
    run.startRide(c.level);
    EXPECT_EQ(run.active("timer"), c.countdownShown);
    EXPECT_EQ(GameManager::levelScore, c.reward);
    EXPECT_EQ(GameManager::levelMoney, c.reward);
    EXPECT_EQ(GameManager::gameIsActive, c.rideActive);
    EXPECT_EQ(run.gm().firstAccelHelp, c.level == 1);
    EXPECT_EQ(run.active("handAnimation"), c.level == 1);
  }
}

TEST(CheckLevel, RaceLevelCountsDownFromThreeMinutesWhateverTheSceneSays) {
  LevelRun run({.timerMinutes = 1.0f, .timerSeconds = 30.0f});
  run.startRide(6);
  run.frame();  // the countdown's first tick
  EXPECT_EQ(run.timerText(), "2:59");
}

// The text is read from the component, so it can be checked while its object is hidden: 1:30 has
// become 1:29 although nothing is on screen.
TEST(CheckLevel, FirstLevelCountsDownUnseen) {
  LevelRun run({.timerMinutes = 1.0f, .timerSeconds = 30.0f});
  run.startRide(1);
  run.frame();
  EXPECT_FALSE(run.active("timer"));
  EXPECT_EQ(run.timerText(), "1:29");
}

TEST(CheckLevel, LevelOutsideTheGameKeepsThePreviousReward) {
  for (int level : {0, 16, -3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    LevelRun run;
    GameManager::levelScore = 4500;  // what an earlier level of this run awarded
    GameManager::levelMoney = 4500;
    run.startRide(level);
    EXPECT_FALSE(run.active("timer"));
    EXPECT_EQ(GameManager::levelScore, 4500);
    EXPECT_EQ(GameManager::levelMoney, 4500);
    EXPECT_TRUE(GameManager::gameIsActive);
    EXPECT_FALSE(run.gm().firstAccelHelp);
  }
  // A new LevelRun begins with no reward, so the 4500 planted above does not carry over. This is
  // also why the loop plants it after construction.
  LevelRun freshLaunch;
  freshLaunch.startRide(0);
  EXPECT_EQ(GameManager::levelMoney, 0);
}

}  // namespace
}  // namespace cc::test
