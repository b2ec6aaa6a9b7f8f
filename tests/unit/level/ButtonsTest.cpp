/*
 * Presses the level's buttons in a whole simulated ride and checks what they do to the clock, the
 * pause flags and the scene. A test starts a LevelRun, brings the ride into the state it needs
 * (paused, in a tutorial, held by a popup), then taps an object or calls its handler and reads the
 * outcome. GameManager's flags are static, so they are read without an instance and can be
 * compared across a scene change. Much depends on the time scale: a button that waits on scaled
 * time can't act while the clock is stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "state/SceneNames.h"
#include "tests/unit/level/LevelFixture.h"

namespace cc::test {
namespace {

// Paused the way the player pauses: the overlay up and the clock stopped.
void pause(LevelRun& run) {
  run.gm().PauseGame();
  run.frame();
  // A failed ASSERT in a helper leaves just the helper; the calling test carries on.
  ASSERT_FLOAT_EQ(run.timeScale(), 0.0f);
}

TEST(PauseOverlay, ResumeButtonsActAtOnceWithTheClockStopped) {
  for (const char* name : {names::kClosePause, names::kPlay}) {
    SCOPED_TRACE(name);
    LevelRun run({.withAds = true});
    run.startRide(3);
    pause(run);
    run.tap(name);
    EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
    EXPECT_FALSE(run.active("pausePage"));
    EXPECT_FALSE(GameManager::gameIsPause);
    EXPECT_TRUE(run.active("HUD"));
    EXPECT_TRUE(run.logged("----- RunActions pageType=AdRequest"));
    EXPECT_EQ(run.count("showBanner"), 2);
  }
}

TEST(PauseOverlay, HomeGoesToTheGarage) {
  LevelRun run;
  run.startRide(3);
  pause(run);
  run.tap("homeBtn");
  EXPECT_EQ(run.scene(), "CoasterSelection");
  EXPECT_FALSE(GameManager::gameIsPause);
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
}

TEST(PauseOverlay, RetryStartsTheSameLevelOverWithTimeRunning) {
  LevelRun run;
  run.startRide(3);
  // Kept for its address alone: the retry replaces the manager, so this pointer must not be
  // followed afterwards.
  GameManager* before = &run.gm();
  pause(run);
  run.tap("retryBtn");
  EXPECT_EQ(run.scene(), "Level");
  EXPECT_FALSE(GameManager::gameIsPause);
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
  run.frame();
  EXPECT_NE(GameManager::_instance.get(), nullptr);
  EXPECT_NE(GameManager::_instance.get(), before);
  EXPECT_FALSE(GameManager::gameIsActive) << "the new ride begins with its opening shot";
  // The opening shot lasts six seconds, and the ride becomes active only after it.
  run.run(6.0);
  EXPECT_TRUE(GameManager::gameIsActive);
}

TEST(PauseOverlay, PressAnimatedButtonWouldWaitForeverWithTheClockStopped) {
  LevelRun run;
  run.startRide(3);
  // With EnablePress on, the action waits for the press animation, which runs on scaled time. At
  // time scale 0 it never finishes, so the button that would restart the clock is itself waiting
  // for the clock. This is why the overlay's resume buttons have to act at once.
  run.object(names::kPlay).getComponent<OnMouseDownBtn>()->EnablePress = true;
  pause(run);
  run.tap(names::kPlay);
  run.run(5.0);
  EXPECT_TRUE(GameManager::gameIsPause);
  EXPECT_FLOAT_EQ(run.timeScale(), 0.0f);
}

TEST(OtherCartHelp, CloseButtonLetsTheRideGoOn) {
  LevelRun run;
  run.startRide(5);
  // The popup's state is set by hand, flag and clock together, since the close button has to undo
  // both.
  GameManager::gameIsActive = false;  // the help popup holds the ride
  run.world().time().setTimeScale(0.0f);
  run.frame();
  run.tap(names::kCloseHelp);
  EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
  EXPECT_TRUE(GameManager::gameIsActive);
  // The popup is put away by moving it to y = 11; the test looks at its position, not at whether
  // it is active.
  const glm::vec3 at = run.object("aiHelpPopUp").transform().position();
  EXPECT_EQ(at, glm::vec3(0.0f, 11.0f, 0.0f));
}

// A menu button: it swells and acts 0.3 s later.
float largestScaleAfterTap(LevelRun& run, const std::string& name, float& z) {
  auto& button = run.world().createObject(name);
  button.addComponent<TapTarget>();
  button.addComponent<OnMouseDownBtn>();
  run.world().tap(button);
  float largest = 0.0f;
  z = 1.0f;
  // 120 frames of 5 ms make 0.6 s, twice the 0.3 s animation, so the loop sees both the peak and
  // the return to 1.
  for (int i = 0; i < 120; ++i) {
    run.world().frame(0.005);
    largest = std::max(largest, button.transform().localScale().x);
    z = std::max(z, button.transform().localScale().z);
  }
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f) << "settles back";
  return largest;
}

TEST(PressAnimation, MenuButtonsSwellLittleAndOthersMore) {
  LevelRun run;
  run.startRide(3);
  float z = 0.0f;
  // The peak depends on the button's name: 1.1 for this one, 1.5 for the other. Sampling every 5
  // ms can miss the exact top, hence the tolerances. Depth stays at 1, as the button swells in its
  // own plane.
  EXPECT_NEAR(largestScaleAfterTap(run, "Menu_Play", z), 1.1f, 0.005f);
  EXPECT_FLOAT_EQ(z, 1.0f);
  EXPECT_NEAR(largestScaleAfterTap(run, "Shop Sign", z), 1.5f, 0.025f);
}

TEST(PressAnimation, ActsThreeTenthsOfASecondAfterTheTap) {
  LevelRun run;
  run.startRide(3);
  auto& button = run.world().createObject(names::kCloseHelp);
  button.addComponent<TapTarget>();
  button.addComponent<OnMouseDownBtn>();
  // The flag serves as the probe: the close-help action sets it to true, so its change marks the
  // moment the button acts.
  GameManager::gameIsActive = false;
  run.world().tap(button);
  // 29 frames of 0.01 s reach 0.29 s, just short of the action. Two more reach 0.31 s, which
  // leaves room for rounding in the summed time at 0.30 s.
  for (int i = 0; i < 29; ++i) run.world().frame(0.01);
  EXPECT_FALSE(GameManager::gameIsActive);
  run.world().frame(0.01);
  run.world().frame(0.01);
  EXPECT_TRUE(GameManager::gameIsActive);
}

struct SwitchCase {
  int level;
  bool inTutorial;
  bool switches;
};

TEST(TrackSwitchButton, WorksOnTheSwitchLevelOnlyInItsTutorial) {
  // On level 2 the button moves the points only during the tutorial; on level 3 it does so either
  // way. The hint, its hand and the clock must end up the same in all four cases, even when no
  // switch happens.
  const SwitchCase cases[] = {
      {2, false, false}, {2, true, true}, {3, false, true}, {3, true, true}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.inTutorial ? " tutorial" : ""));
    LevelRun run;
    run.startRide(c.level);
    // The track allows switching here, as its "canSwitch" volume would say.
    run.control().canSwitch = true;
    if (c.inTutorial) {
      // The tutorial as the button finds it: hint flag set, hand showing, clock stopped.
      run.gm().firstSwitchHelp = true;
      run.object("trackSwitchHandAnim").setActive(true);
      run.world().time().setTimeScale(0.0f);
    }
    run.object("HUD").getComponent<CanvasButtonEvents>()->tSwitch();
    EXPECT_EQ(run.points().desiredPosition, c.switches ? 1 : 0);
    EXPECT_FALSE(run.gm().firstSwitchHelp);
    EXPECT_FALSE(run.active("trackSwitchHandAnim"));
    EXPECT_FLOAT_EQ(run.timeScale(), 1.0f);
  }
}

TEST(TrackSwitchButton, MissingSpeedControlIsReported) {
  LevelRun run({.withControl = false});
  run.startRide(3);
  run.object("HUD").getComponent<CanvasButtonEvents>()->tSwitch();
  // Exactly one error has to appear, and it must name the object that was not found.
  ASSERT_EQ(run.errors().size(), 1u);
  EXPECT_NE(run.errors().front().find("\"Control\""), std::string::npos);
}

TEST(CameraViewButton, OnlyLogs) {
  LevelRun run;
  run.startRide(3);
  run.object("HUD").getComponent<CanvasButtonEvents>()->ChangeCamView();
  EXPECT_EQ(run.lines().back(), "changeCamView");
}

}  // namespace
}  // namespace cc::test
