// Rides through the level data with the lever, the HUD buttons and taps, as a
// player drives: the lessons, a station stop, the speed check, a hairpin's
// couplings, the switch, the other cart, a derailment and the waiting train.

#include <glm/geometric.hpp>

#include "level/Timer.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Button.h"
#include "ride/Characters.h"
#include "ride/SpeedControl.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"
#include "tests/unit/scenes/levels/CarefulDriver.h"

namespace cc::leveltest {
namespace {

// At 60 frames per second the lever sets half its value as the speed.
float leverFor(float speed) {
  return 2.0f * speed;
}

bool onPiece(LevelWorld& run, const std::string& piece) {
  return run.lead().pieceName() == piece;
}

// ---------------------------------------------------------------- level 1

TEST(FirstRide, WaitsForFullThrottleThenBrakesAndParks) {
  LevelWorld run(1);
  run.playOpening();
  GameManager& gm = run.gm();
  ASSERT_TRUE(gm.firstAccelHelp);
  EXPECT_TRUE(gm.handAnimation.get()->activeSelf());
  run.run(3.0);
  EXPECT_EQ(run.speed(), 0.0f) << "the train left before the lesson";

  run.drag(200.0f);
  EXPECT_FALSE(gm.firstAccelHelp);
  EXPECT_FALSE(gm.handAnimation.get()->activeSelf());
  EXPECT_FALSE(run.slider().acceptsInput());
  EXPECT_EQ(run.piece(names::kMainTrack).brakeTargetSpeed, 55.0f);

  // The rest of the oval rolls on the pieces' own speeds, up to the lesson.
  ASSERT_TRUE(run.until([&] { return run.timeScale() == 0.0f; }, 90.0));
  EXPECT_TRUE(gm.firstBreakHelp);
  EXPECT_TRUE(gm.handStopAnimation.get()->activeSelf());
  EXPECT_TRUE(run.slider().acceptsInput());
  EXPECT_EQ(run.count("brakeTrigger triggerd"), 1);

  run.drag(0.0f);
  EXPECT_EQ(run.timeScale(), 1.0f);
  EXPECT_EQ(run.count("inside "), 1);
  EXPECT_FALSE(gm.handStopAnimation.get()->activeSelf());

  ASSERT_TRUE(run.until([&] { return run.leftTheLevel(); }, 40.0));
  EXPECT_EQ(run.scene(), "LevelComplete");
  EXPECT_EQ(run.count("parked"), 1);
}

// ---------------------------------------------------------------- stations

TEST(StationStop, StopsTheTrainInTheVolumeAndThePassengersBoard) {
  LevelWorld run(3);
  run.playOpening();
  run.drag(leverFor(70.0f));
  GameObject& hud = *run.gm().HUD.get();
  ASSERT_TRUE(run.until([&] { return !hud.activeSelf(); }, 60.0));
  ASSERT_TRUE(onPiece(run, "PlatformA"));
  ASSERT_TRUE(run.until([&] { return run.speed() == 0.0f; }, 5.0));

  // The lead car's box overlaps the station's 30 m volume, 12 m into the piece.
  const StationData& stop = run.data().stations.front();
  const float halfCar = 1.6f;
  EXPECT_GE(run.lead().distanceAlongPiece() + halfCar, stop.distance);
  EXPECT_LE(run.lead().distanceAlongPiece() - halfCar, stop.distance + stop.length);

  ASSERT_TRUE(run.until([&] { return hud.activeSelf(); }, 7.0));
  for (const PassengerData& passenger : stop.passengers) {
    auto& person = run.component<Characters>(passenger.name);
    EXPECT_TRUE(person.isEntered) << passenger.name;
    EXPECT_FALSE(person.gameObject().activeSelf()) << "the default car has no seats to show";
  }
  EXPECT_EQ(run.count("reached"), static_cast<int>(stop.passengers.size()));
  // The stop's sign and volume retire; the next station's take over.
  EXPECT_FALSE(run.object("StopSign1").activeSelf());
  EXPECT_TRUE(run.object("StopSign2").activeSelf());
  EXPECT_EQ(run.world().findAllWithTag(triggers::kStation).size(), 1u);
}

// ---------------------------------------------------------------- speed check

TEST(SpeedCheck, CrashesTheRideAtNinetyAndLetsItByJustBelow) {
  struct Case {
    float lever;
    bool crashes;
  };
  for (const Case& c : {Case{180.0f, true}, Case{178.0f, false}}) {
    LevelWorld run(4);
    run.playOpening();
    run.drag(c.lever);
    ASSERT_TRUE(run.until([&] { return onPiece(run, "BigDrop") || run.count("crashed"); }, 60.0));
    EXPECT_EQ(run.count("crashed") == 1, c.crashes) << c.lever;
    if (!c.crashes) continue;
    const double crashedAt = run.now();
    ASSERT_TRUE(run.until([&] { return run.leftTheLevel(); }, 5.0));
    EXPECT_EQ(run.scene(), "LevelFailed");
    EXPECT_NEAR(run.now() - crashedAt, 3.0, 0.2);
  }
}

// ---------------------------------------------------------------- couplings

TEST(Hairpin, BreaksTheCouplingsAboveItsSafeSpeedAndHoldsBelow) {
  struct Case {
    float speed;
    bool breaks;
  };
  // Level 6's first hairpin is safe up to 45.
  for (const Case& c : {Case{50.0f, true}, Case{42.0f, false}}) {
    LevelWorld run(6);
    run.playOpening();
    run.drag(leverFor(c.speed));
    ASSERT_TRUE(run.until(
        [&] { return run.count("failed") > 0 || run.leadIsWithin("HairpinExit", 40.0f, 100.0f); },
        60.0));
    EXPECT_EQ(run.count("failed") == 1, c.breaks) << c.speed;
    if (c.breaks) {
      EXPECT_TRUE(onPiece(run, "Hairpin"));
      EXPECT_EQ(run.count("crashed"), 1);
      ASSERT_TRUE(run.until([&] { return run.leftTheLevel(); }, 5.0));
      EXPECT_EQ(run.scene(), "LevelFailed");
    } else {
      // Out of the curve the couplings are strong again.
      for (int number = 2; number <= run.data().cars; ++number) {
        auto* coupling = run.object(names::car(number)).getComponent<ConfigurableJoint>();
        ASSERT_TRUE(coupling);
        EXPECT_EQ(coupling->breakForce, static_cast<float>(kStrongCouplings));
      }
    }
  }
}

// ---------------------------------------------------------------- switches

TEST(SwitchLesson, HoldsTheRideUntilThePlayerSwitchesToTheStation) {
  LevelWorld run(2);
  run.playOpening();
  run.drag(leverFor(60.0f));
  auto& control = run.component<SpeedControl>(names::kControl);
  auto& points = run.component<TrackSwitch>(names::kSwitch);
  ASSERT_TRUE(run.until([&] { return run.timeScale() == 0.0f; }, 30.0));
  EXPECT_TRUE(run.gm().firstSwitchHelp);
  EXPECT_TRUE(run.gm().trackSwitchHandAnim.get()->activeSelf());
  EXPECT_TRUE(control.canSwitch);
  EXPECT_EQ(points.desiredPosition, 0);

  run.component<Button>(names::kSwitchButton).click();
  run.frame();
  EXPECT_EQ(run.timeScale(), 1.0f);
  EXPECT_EQ(points.desiredPosition, 1);
  EXPECT_FALSE(run.gm().trackSwitchHandAnim.get()->activeSelf());
  ASSERT_TRUE(run.until([&] { return run.leadIsWithin("RightWay", 10.0f, 40.0f); }, 20.0));
  EXPECT_FALSE(control.canSwitch);
}

// The points start set wrong; a player who never switches runs across the
// quarry line and, six seconds later, reaches the failure scene. (Level 8's
// wrong way, off the broken viaduct, is the derailment below.)
TEST(WrongWay, EndsInTheFailureSceneAfterTheCrossedTrack) {
  LevelWorld run(11);
  run.playOpening();
  ASSERT_TRUE(run.driveUntil(
      leverFor(60.0f), [&] { return run.gm().isLevelFailed; }, 150.0));
  EXPECT_EQ(run.lead().pieceName(), "Spur02");
  const double failedAt = run.now();
  ASSERT_TRUE(run.until([&] { return run.leftTheLevel(); }, 10.0));
  EXPECT_EQ(run.scene(), "LevelFailed");
  EXPECT_NEAR(run.now() - failedAt, 6.0, 0.2);
}

// Off the broken viaduct the released train comes down in the yard below,
// whose volume ends the lost ride like a station stop.
TEST(Derailment, ReleasedTrainLandsInTheYardAndTheRideEnds) {
  LevelWorld run(8);
  run.playOpening();
  // The first station, then on without switching.
  ASSERT_TRUE(run.driveUntil(
      leverFor(60.0f), [&] { return run.gm().isLevelFailed; }, 90.0));
  EXPECT_FALSE(run.lead().enabled()) << "the train is still on the rails";
  ASSERT_TRUE(run.until([&] { return run.gm().isInvoking("AfterStation"); }, 10.0));
  EXPECT_LT(run.object(names::kLeadCar).transform().position().y, 6.0f);
  ASSERT_TRUE(run.until([&] { return run.leftTheLevel(); }, 7.0));
  EXPECT_EQ(run.scene(), "LevelFailed");
  EXPECT_EQ(run.count("derailed train at rest"), 0);
}

// ---------------------------------------------------------------- the other cart

TEST(OtherCart, HelpPopupShowsAheadOfTheTrainAndClosesWithATap) {
  LevelWorld run(5);
  run.playOpening();
  ASSERT_TRUE(run.driveUntil(
      leverFor(60.0f), [&] { return run.timeScale() == 0.0f; }, 60.0));
  GameManager& gm = run.gm();
  GameObject& popup = *gm.aiHelpPopUp.get();
  EXPECT_EQ(popup.transform().position(), glm::vec3(0.0f));
  EXPECT_TRUE(gm.AiCart.get()->activeSelf());
  EXPECT_FALSE(GameManager::gameIsActive);
  // The board stands over the rails a few car lengths ahead, facing the train.
  const glm::vec3 lead = run.object(names::kLeadCar).transform().position();
  const glm::vec3 board = run.object("AiHelpBoard").transform().position();
  const glm::vec3 forward = run.object(names::kLeadCar).transform().forward();
  EXPECT_GT(glm::dot(board - lead, forward), 6.0f);
  EXPECT_LT(glm::length(board - lead), 14.0f);

  run.world().tap(run.object(names::kCloseHelp));
  run.frame();
  EXPECT_EQ(run.timeScale(), 1.0f);
  EXPECT_TRUE(GameManager::gameIsActive);
  EXPECT_EQ(popup.transform().position(), glm::vec3(0.0f, 11.0f, 0.0f));
}

// Ignoring the warning at the speed the level expects is a collision.
TEST(OtherCart, KeepingOnAtSixtyHitsItOnTheCrossing) {
  LevelWorld run(5);
  run.playOpening();
  ASSERT_TRUE(run.driveUntil(
      leverFor(60.0f), [&] { return run.timeScale() == 0.0f; }, 60.0));
  run.world().tap(run.object(names::kCloseHelp));
  run.frame();
  ASSERT_TRUE(run.until([&] { return run.gm().isLevelFailed; }, 15.0));
  EXPECT_EQ(run.count("name of collistion AiCart"), 1);
  ASSERT_TRUE(run.until([&] { return run.leftTheLevel(); }, 5.0));
  EXPECT_EQ(run.scene(), "LevelFailed");
}

// ---------------------------------------------------------------- the waiting train

TEST(WaitingTrain, StandsUntilThePlayerPassesTheParkGate) {
  LevelWorld run(10);
  run.playOpening();
  CarefulDriver careful(run);
  RailCart& family = run.component<RailCart>("ParkTrainCar1");
  const float waitingAt = family.distanceAlongPiece();
  while (!onPiece(run, "ParkGate") && run.now() < 60.0) careful.step();
  ASSERT_TRUE(onPiece(run, "ParkGate"));
  EXPECT_EQ(family.distanceAlongPiece(), waitingAt);
  run.run(3.0);
  EXPECT_GT(family.speed, 10.0f);
}

// ---------------------------------------------------------------- whole rides

// The careful line completes the level with time to spare.
class CarefulRide : public ::testing::TestWithParam<int> {};

TEST_P(CarefulRide, CompletesTheLevelInsideTheCountdown) {
  LevelWorld run(GetParam());
  run.playOpening();
  const double start = run.now();
  CarefulDriver careful(run);
  ASSERT_TRUE(careful.drive(300.0));
  EXPECT_EQ(run.scene(), GetParam() == rules::kLevelCount ? "Loading" : "LevelComplete");
  const CountdownData& countdown = run.data().countdown;
  const double allowed = 60.0 * countdown.minutes + countdown.seconds;
  const double taken = (careful.parkedAt() > 0.0 ? careful.parkedAt() : run.now()) - start;
  EXPECT_LT(taken, 0.85 * allowed);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// Level 13 has it all but the switch: three stations, two waits for the
// other cart and a fenced hairpin.
INSTANTIATE_TEST_SUITE_P(Levels, CarefulRide, ::testing::Values(13),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return scenenames::level(level.param);
                         });

}  // namespace
}  // namespace cc::leveltest
