// What each trigger volume does to the ride when the lead cart enters it.
#include <gtest/gtest.h>

#include "state/SceneNames.h"
#include "tests/unit/level/TriggerFixture.h"

namespace cc::triggertest {
namespace {

// The lists are read twice: straight after the start, then again once the other cart is awake and
// a frame has run. The same count of three both times shows that they are a snapshot of the start
// and not a live view of the scene.
TEST(StartLists, TakeWhatIsAwakeWhenTheSceneStarts) {
  LevelRun run;
  run.startRide();
  const CartTriggerCheck& check = run.check();
  // A fatal assertion, because the loop below indexes up to 2 and would read past the end of a
  // shorter list. The loop also pins the order: index 0 is cart 1, index 2 is cart 3.
  ASSERT_EQ(check.allCarts.size(), 3u) << "the sleeping other cart is not among them";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(check.allCarts[i].get(), &run.cart(i + 1));
  EXPECT_EQ(check.allCharacters.size(), 3u) << "bystanders too";
  ASSERT_EQ(check.allStationCharacters.size(), 2u);
  EXPECT_EQ(check.allStationCharacters[0].get(), &run.object("Passenger1"));
  // Two joints for three carts. The index runs two behind the coupling's number, so coupling 3
  // sits at index 1.
  ASSERT_EQ(check.allJoints.size(), 2u);
  EXPECT_EQ(check.allJoints[1].get(), run.coupling(3));

  run.enter(triggers::kWakeOtherCart);
  // The frame gives a list that is refreshed as the ride runs the chance to pick up the woken
  // cart, which would make the count four.
  run.frame();
  EXPECT_EQ(run.check().allCarts.size(), 3u) << "woken later, still not listed";
  EXPECT_TRUE(run.errors().empty()) << ::testing::PrintToString(run.errors());
}

// Each lesson gets a LevelRun of its own, as the first one leaves time frozen and its help flag
// set. Each block checks its own lesson's effects and also that the other lesson's flag and hand
// animation stayed off, so swapping the two similar names would fail both blocks.
TEST(Lessons, BrakeTriggerStartsTheBrakingLessonAndBreakTriggerTheSwitchLesson) {
  {
    LevelRun run;
    run.startRide();
    // Switched off beforehand so that an enabled slider afterwards can only be the trigger's work.
    // The second block starts the same way and expects the slider to stay off.
    run.slider().setEnabled(false);
    run.enter(triggers::kBrake);
    EXPECT_TRUE(run.slider().enabled()) << "the slider is given back for the lesson";
    EXPECT_EQ(run.count("apply breaks"), 1);
    EXPECT_EQ(run.count("brakeTrigger triggerd"), 1);
    EXPECT_TRUE(run.gm().firstBreakHelp);
    EXPECT_TRUE(run.object("handStopAnimation").activeSelf());
    // Frozen time and an inactive ride are separate states: this lesson stops the clock but leaves
    // gameIsActive true, while the switch lesson below changes both.
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_TRUE(GameManager::gameIsActive) << "braking keeps the ride active";
    EXPECT_FALSE(run.gm().firstSwitchHelp);
    EXPECT_FALSE(run.object("trackSwitchHandAnim").activeSelf());
  }
  {
    LevelRun run;
    run.startRide();
    run.slider().setEnabled(false);
    run.enter(triggers::kSwitchLesson);
    EXPECT_FALSE(GameManager::gameIsActive);
    EXPECT_TRUE(run.gm().firstSwitchHelp);
    EXPECT_TRUE(run.object("trackSwitchHandAnim").activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_FALSE(run.gm().firstBreakHelp);
    EXPECT_FALSE(run.object("handStopAnimation").activeSelf());
    EXPECT_FALSE(run.slider().enabled());
    EXPECT_EQ(run.count("apply breaks"), 0);
    EXPECT_TRUE(run.errors().empty()) << ::testing::PrintToString(run.errors());
  }
}

TEST(Lessons, CanSwitchAndCannotSwitchOpenAndCloseTheSwitchButton) {
  LevelRun run;
  run.startRide();
  // Without a closed button at the start, the check after kCanSwitch would prove nothing.
  ASSERT_FALSE(run.control().canSwitch);
  run.enter(triggers::kCanSwitch);
  EXPECT_TRUE(run.control().canSwitch);
  run.enter(triggers::kCannotSwitch);
  EXPECT_FALSE(run.control().canSwitch);
}

TEST(Stops, ParkTriggerParksAndBrakesThePieceUnderTheLeadCart) {
  LevelRun run;
  run.startRide();
  // The lead cart is moved off the main track so that the piece under it and the main track
  // differ. Both get a target speed of 50, and only the one on "Far" may drop to 0.
  run.cart(1).putOnPieceAt(run.piece("Far"), 5.0f);
  run.piece("Far").brakeTargetSpeed = 50.0f;
  run.piece(names::kMainTrack).brakeTargetSpeed = 50.0f;
  run.enter(triggers::kPark);
  EXPECT_EQ(run.count("parked"), 1);
  EXPECT_EQ(run.piece("Far").brakeTargetSpeed, 0.0f);
  EXPECT_EQ(run.piece(names::kMainTrack).brakeTargetSpeed, 50.0f);
  EXPECT_FALSE(GameManager::gameIsActive);
  // The change of scene is only scheduled at this point; it has to have happened once 4.1 seconds
  // are over.
  EXPECT_TRUE(run.gm().isInvoking("LevelComplete"));
  run.run(4.1);
  EXPECT_EQ(run.scene(), "LevelComplete");
}

TEST(Stops, StationStopsTheTrainAndBoardsTheWaitingPassengersOnly) {
  LevelRun run;
  run.startRide();
  // A target other than zero, so that the 0 expected below has to come from the station trigger.
  run.piece(names::kMainTrack).brakeTargetSpeed = 30.0f;
  run.enter(triggers::kStation);
  EXPECT_EQ(run.piece(names::kMainTrack).brakeTargetSpeed, 0.0f);
  EXPECT_FALSE(run.object("HUD").activeSelf());
  EXPECT_TRUE(run.gm().isInvoking("AfterStation"));
  // Boarding means two things for each waiting passenger: walking, and hanging under the lead car
  // in the hierarchy. The bystander, a character but not a station character, must show neither.
  for (const char* name : {"Passenger1", "Passenger2"}) {
    EXPECT_TRUE(run.person(name).isWalking) << name;
    EXPECT_EQ(run.object(name).parent(), &run.object(names::kLeadCar)) << name;
  }
  EXPECT_FALSE(run.person("Bystander").isWalking);
  EXPECT_EQ(run.object("Bystander").parent(), nullptr);
  // Just past the six seconds of the stop, so AfterStation has run. The scene is still the level,
  // unlike after a crossed track, where the same wait ends in failure.
  run.run(6.1);
  EXPECT_TRUE(GameManager::gameIsActive) << "the ride goes on after the stop";
  EXPECT_EQ(run.scene(), "Level");
}

// The failure is recorded at once but shown late. The scene holds at 5.9 seconds and has changed
// by 6.1, which brackets the delay at about six seconds.
TEST(Stops, CrossedTrackStopsAsAtAStationAndThenFails) {
  LevelRun run;
  run.startRide();
  run.enter(triggers::kTrackCrossed);
  EXPECT_TRUE(run.gm().isLevelFailed);
  EXPECT_TRUE(run.gm().isInvoking("AfterStation"));
  run.run(5.9);
  EXPECT_EQ(run.scene(), "Level");
  run.run(0.2);
  EXPECT_EQ(run.scene(), "LevelFailed");
  // The failed scene is built once, even though the level was already marked as failed during the
  // whole wait.
  EXPECT_EQ(run.builds("LevelFailed"), 1);
}

TEST(OtherCart, AiBrakeTriggerWakesItWithTheHelpPopupAndAiBrakeTrigger1Without) {
  struct Case {
    const char* name;
    bool popup;
  };
  for (const Case& c :
       {Case{triggers::kWakeOtherCartWithHelp, true}, Case{triggers::kWakeOtherCart, false}}) {
    // A fresh run for each row, because a woken cart, a moved popup or a stopped clock would carry
    // over into the next one.
    LevelRun run;
    run.startRide();
    run.enter(c.name);
    EXPECT_TRUE(run.object(names::kOtherCart).activeSelf()) << c.name;
    // The popup is shown by moving it: it waits 11 units up and comes to the origin when wanted.
    // Without help it must stay exactly where it was, with time running and the ride active.
    const glm::vec3 popupAt = run.object("aiHelpPopUp").transform().position();
    EXPECT_EQ(popupAt, c.popup ? glm::vec3(0.0f) : glm::vec3(0.0f, 11.0f, 0.0f)) << c.name;
    EXPECT_EQ(run.timeScale(), c.popup ? 0.0f : 1.0f) << c.name;
    EXPECT_EQ(GameManager::gameIsActive, !c.popup) << c.name;
  }
}

TEST(Cameras, EachCameraTriggerAppliesItsPreset) {
  struct Case {
    const char* name;
    float distance;
    float height;
    float damping;
    float rotationDamping;
    float wantedRotation;
    // True where both smoothRotation and followBehind must be on after the trigger, false where
    // both must still be off.
    bool setsBothFlags;
  };
  const Case cases[] = {
      {triggers::kCam0, 2.5f, 1.2f, 5.0f, 10.0f, 0.0f, true},
      {triggers::kCam1, 12.0f, 7.0f, 5.0f, 5.0f, 90.0f, false},
      {triggers::kCam2, 12.0f, 7.0f, 5.0f, 5.0f, -90.0f, false},
      {triggers::kCam3, 12.0f, 7.0f, 2.0f, 5.0f, 180.0f, false},
      {triggers::kCam4, 12.0f, 7.0f, 2.0f, 5.0f, -180.0f, false},
  };
  // One run serves all the rows, so each preset is applied over the one before it, as happens on a
  // ride that passes several camera volumes.
  LevelRun run;
  run.startRide();
  SmoothFollow& chase = run.chase();
  for (const Case& c : cases) {
    // Cleared before every trigger, otherwise the flags switched on by the kCam0 row would still
    // be set when the later rows expect them off.
    chase.smoothRotation = false;
    chase.followBehind = false;
    run.enter(c.name);
    EXPECT_EQ(chase.distance, c.distance) << c.name;
    EXPECT_EQ(chase.height, c.height) << c.name;
    EXPECT_EQ(chase.damping, c.damping) << c.name;
    EXPECT_EQ(chase.rotationDamping, c.rotationDamping) << c.name;
    EXPECT_EQ(chase.wantedRotation, c.wantedRotation) << c.name;
    EXPECT_EQ(chase.smoothRotation, c.setsBothFlags) << c.name;
    EXPECT_EQ(chase.followBehind, c.setsBothFlags) << c.name;
  }
}

TEST(Sounds, ClimbDropAndCalmPlayTheirRideSound) {
  struct Case {
    const char* name;
    const char* line;
    const char* clip;
  };
  for (const Case& c : {Case{triggers::kClimbSound, "Upwards", "climb"},
                        Case{triggers::kDropSound, "Downwards", "drop"},
                        Case{triggers::kCalmSound, nullptr, "calm"}}) {
    LevelRun run;
    run.startRide();
    // Starting the ride may write lines too. Only those from this index on belong to the trigger:
    // with 5 lines before and 6 after, the slice holds just the last one.
    const size_t before = run.lineCount();
    run.enter(c.name);
    // Compares the whole list, so a second clip, or one played by the start of the ride, fails as
    // well.
    EXPECT_EQ(run.played(), std::vector<std::string>{c.clip}) << c.name;
    const std::vector<std::string> all = run.lines();
    const std::vector<std::string> written(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(written, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
        << c.name;
  }
}

TEST(Sounds, SoundOffKeepsTheRideQuiet) {
  LevelRun run;
  // Stored before the ride starts; 1 means sound off. The line "Upwards" is still written, which
  // shows that the trigger was handled and only its clip was held back.
  run.store().setInt("soundKey", 1);
  run.startRide();
  run.enter(triggers::kClimbSound);
  EXPECT_EQ(run.count("Upwards"), 1);
  EXPECT_TRUE(run.played().empty());
}

// Near misses have to fail too: "parkTrigger " ends in a space and "Station1" has a digit added,
// so matching by prefix or after trimming would be caught here. The names share one run, and the
// checks after the loop cover them all together.
TEST(Dispatch, NamesOutsideTheTableOrInAnotherCaseDoNothing) {
  LevelRun run;
  run.startRide();
  const size_t before = run.lineCount();
  for (const char* name :
       {triggers::kLoopSound, "SpeedCheck", "Station1", "parkTrigger ", "cam5Trigger", "seat1"}) {
    run.enter(name);
  }
  EXPECT_EQ(run.lineCount(), before);
  EXPECT_TRUE(GameManager::gameIsActive);
  EXPECT_EQ(run.timeScale(), 1.0f);
  EXPECT_FALSE(run.gm().isLevelFailed);
  EXPECT_TRUE(run.played().empty());
}

TEST(Dispatch, TagsDoNotCountOnlyTheObjectsName) {
  LevelRun run;
  run.startRide();
  // Built by hand and passed straight to onTriggerEnter, since enter() takes only a name. The
  // station's name is put in the tag and the object's own name is an unrelated one.
  GameObject& volume = run.world().createObject("platform end");
  volume.setTag(triggers::kStation);
  run.check().onTriggerEnter(volume);
  EXPECT_FALSE(run.gm().isInvoking("AfterStation"));
}

TEST(SceneErrors, MissingObjectsAreNamedAndTheRestOfTheRowStillActs) {
  LevelRun run;
  run.startRide();
  // Renaming makes a lookup by name fail as if the object were not there. It happens after the
  // start, so the errors expected below also show that the lookup takes place when the trigger
  // fires.
  run.object(names::kSlider).setName("Speed Slider");
  run.object(names::kControl).setName("Controls");
  run.enter(triggers::kBrake);
  run.enter(triggers::kCanSwitch);
  const std::vector<std::string> errors = run.errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(names::kSlider), std::string::npos);
  // The quotes are part of the search, so a longer name such as "Controls" does not count as a
  // match.
  EXPECT_NE(errors[1].find("\"Control\""), std::string::npos);
  EXPECT_TRUE(run.gm().firstBreakHelp);
  EXPECT_EQ(run.count("brakeTrigger triggerd"), 1);
}

}  // namespace
}  // namespace cc::triggertest
