/*
 * Follows a ride to its end through a station stop, parking or a failure. Each of these calls on
 * the controller stops something at once and leaves the rest to a delayed step: six seconds for a
 * station, four for parking, three for LevelFailed(). The tests therefore run to one frame before
 * the deadline, check that nothing has happened yet, and then play the last frame. Setting
 * isLevelFailed diverts the delayed step to the failure scene, and rewards are stored only on
 * completion.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/unit/level/LevelFixture.h"

namespace cc::test {
namespace {

TEST(StationStop, HoldsTheRideSixSecondsThenHandsOverToTheNextStation) {
  LevelRun run;
  run.startRide(3);
  run.gm().ReachedStation();
  run.frame();
  EXPECT_FALSE(run.active("HUD"));
  EXPECT_FALSE(run.chase().enabled());
  EXPECT_TRUE(run.flight().enabled());
  EXPECT_TRUE(GameManager::gameIsActive) << "the player may pause during a stop";

  // With the frame above this makes 5.75 s, one frame short of the end of the stop.
  run.run(5.5);
  EXPECT_FALSE(run.active("HUD"));
  run.frame();  // six seconds after the stop began
  EXPECT_TRUE(run.active("HUD"));
  EXPECT_TRUE(run.chase().enabled());
  EXPECT_FALSE(run.flight().enabled());
  // The finished stop switches off its own pair of objects, which leaves the second pair for the
  // next call.
  EXPECT_FALSE(run.active("stop1 first"));
  EXPECT_FALSE(run.active("station1 first"));
  EXPECT_TRUE(run.active("stop1 second"));
  EXPECT_TRUE(run.active("station1 second"));

  run.gm().ReachedStation();
  run.run(6.0);
  EXPECT_FALSE(run.active("stop1 second"));
  EXPECT_TRUE(run.errors().empty());

  run.gm().ReachedStation();  // a station more than the scene has
  run.run(6.0);
  EXPECT_EQ(run.errors().size(), 2u);
  EXPECT_EQ(run.scene(), "Level");
}

// Stored values before and after one completed ride. scoreAfter is the reward alone, because no
// totalScore is stored beforehand.
struct CompletionCase {
  int level;
  int unlockBefore;
  int moneyBefore;
  int unlockAfter;
  int moneyAfter;
  int scoreAfter;
};

// Level 3 unlocks level 4 and turns 0 into 2500. Replaying level 2 with five levels unlocked
// leaves the unlock at 5 but still pays, 100 + 2000 = 2100. In the last case adding 8500 would
// overflow an int, so the sum is held at INT_MAX.
TEST(LevelComplete, AddsTheRewardAndOpensTheNextLevelFourSecondsAfterParking) {
  const CompletionCase cases[] = {
      {3, 3, 0, 4, 2500, 2500},
      {2, 5, 100, 5, 2100, 2000},
      {9, 9, INT_MAX - 100, 10, INT_MAX, 8500},  // a balance at the limit stays there
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelRun run;
    run.store().setInt("unlockLevels", c.unlockBefore);
    run.store().setInt("totalMoney", c.moneyBefore);
    run.startRide(c.level);
    run.gm().CartParked();
    run.frame();
    EXPECT_FALSE(GameManager::gameIsActive);
    EXPECT_FALSE(run.active("HUD"));
    EXPECT_TRUE(run.flight().enabled());

    run.run(3.5);
    EXPECT_EQ(run.scene(), "Level");
    // At 3.75 s nothing is stored yet: the reward is written on completion, not on parking.
    EXPECT_FALSE(run.store().hasKey("totalScore"));
    run.frame();
    EXPECT_EQ(run.scene(), "LevelComplete");
    EXPECT_EQ(run.store().getInt("unlockLevels"), c.unlockAfter);
    EXPECT_EQ(run.store().getInt("totalMoney"), c.moneyAfter);
    EXPECT_EQ(run.store().getInt("totalScore"), c.scoreAfter);
    EXPECT_EQ(LevelSelection::selectedLevel, c.level + 1);
  }
}

// On level 15 parking skips the four-second wait, and isLevelFailed makes no difference, unlike on
// level 4 below. The target is set inside the call, while the scene changes in the next frame.
TEST(LevelComplete, LastLevelGoesToTheMenuAtOnceWithoutReward) {
  for (bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "marked lost" : "clean ride");
    LevelRun run;
    run.store().setInt("unlockLevels", 15);
    run.startRide(15);
    run.gm().isLevelFailed = lost;
    run.gm().CartParked();
    EXPECT_TRUE(run.logged("game complete"));
    EXPECT_EQ(Loading::nextlevel, "Menu");
    run.frame();
    EXPECT_EQ(run.scene(), "Loading");
    EXPECT_FALSE(run.store().hasKey("totalMoney"));
    EXPECT_FALSE(run.store().hasKey("totalScore"));
    EXPECT_EQ(run.store().getInt("unlockLevels"), 15);
    EXPECT_EQ(LevelSelection::selectedLevel, 15);
  }
}

struct FailureRoute {
  const char* cause;
  std::function<void(GameManager&)> happen;
  double secondsToFailureScene;
};

// The delay belongs to the call, not to the cause: a ride marked lost waits out the six seconds of
// a station or the four of parking. A 3 s route is checked at 2.75 s and again one frame later.
TEST(LevelFailed, EachRouteReachesTheFailureSceneAfterItsDelay) {
  const FailureRoute routes[] = {
      {"over-speed or a broken coupling", [](GameManager& gm) { gm.LevelFailed(); }, 3.0},
      {"collision with the other cart",
       [](GameManager& gm) {
         gm.isLevelFailed = true;
         gm.LevelFailed();
       },
       3.0},
      {"crossed track",
       [](GameManager& gm) {
         gm.isLevelFailed = true;
         gm.ReachedStation();
       },
       6.0},
      {"derailed, then parked",
       [](GameManager& gm) {
         gm.isLevelFailed = true;
         gm.CartParked();
       },
       4.0},
  };
  for (const FailureRoute& route : routes) {
    SCOPED_TRACE(route.cause);
    LevelRun run;
    run.startRide(4);
    route.happen(run.gm());
    run.run(route.secondsToFailureScene - LevelRun::kFrame);
    EXPECT_EQ(run.scene(), "Level");
    run.frame();
    EXPECT_EQ(run.scene(), "LevelFailed");
    EXPECT_FALSE(run.store().hasKey("totalMoney"));
    EXPECT_FALSE(run.store().hasKey("unlockLevels"));
  }
}

TEST(LevelFailed, StopsTheRideOnTheWideView) {
  LevelRun run;
  run.startRide(4);
  run.chase().SwitchCamera(0);
  run.gm().LevelFailed();
  EXPECT_FALSE(GameManager::gameIsActive);
  EXPECT_FALSE(run.active("HUD"));
  EXPECT_FLOAT_EQ(run.chase().distance, 12.0f);
  EXPECT_FLOAT_EQ(run.chase().height, 7.0f);
  EXPECT_FLOAT_EQ(run.chase().wantedRotation, 90.0f);
  // LevelFailed() does not raise the flag itself; other code sets it to mark a ride as lost.
  EXPECT_FALSE(run.gm().isLevelFailed);
}

// The later write wins: distance goes from 12 to 2.5 and height from 7 to 1.2, and the frame after
// it does not bring the wide view back.
TEST(LevelFailed, CrashWrittenAfterTheFailureEndsOnTheCloseUp) {
  LevelRun run;
  run.startRide(4);
  run.gm().LevelFailed();
  run.chase().CrashCam();
  run.frame();
  EXPECT_FLOAT_EQ(run.chase().distance, 2.5f);
  EXPECT_FLOAT_EQ(run.chase().height, 1.2f);
  EXPECT_FLOAT_EQ(run.chase().wantedRotation, -30.0f);
  EXPECT_TRUE(run.chase().followBehind);
}

TEST(LevelFailed, FailuresWithinOneFrameLeadToOneFailureScene) {
  LevelRun run;
  run.startRide(4);
  run.gm().LevelFailed();
  run.gm().LevelFailed();
  run.run(3.0);
  EXPECT_EQ(run.scene(), "LevelFailed");
  // Leaves time for a second scene change or an error from the repeated call to show up.
  run.run(1.0);
  EXPECT_EQ(run.scene(), "LevelFailed");
  EXPECT_TRUE(run.errors().empty());
}

}  // namespace
}  // namespace cc::test
