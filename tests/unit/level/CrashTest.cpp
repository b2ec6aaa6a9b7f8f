// The ways a ride ends in a wreck: over-speed at a speed check, a broken
// coupling, the other cart, and a derailment.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "state/SceneNames.h"
#include "tests/unit/level/TriggerFixture.h"

namespace cc::triggertest {
namespace {

// The controller copies the main piece's brake target every frame; the
// speed check reads that copy.
void setMainSpeed(LevelRun& run, float speed) {
  run.piece(names::kMainTrack).brakeTargetSpeed = speed;
  // The frame makes the controller take the new value; without it the speed check would still read
  // the former speed. The value is copied, not computed, so it can be compared exactly.
  run.frame();
  ASSERT_EQ(run.gm().cartMainSpeed, speed);
}

// A thrown passenger falls as a free body: gravity on, not kinematic, no constraints, and no
// parent that would drag it along with its car.
void expectThrownOut(LevelRun& run, const std::string& name) {
  Rigidbody& body = run.body(name);
  EXPECT_TRUE(body.useGravity) << name;
  EXPECT_FALSE(body.isKinematic) << name;
  EXPECT_EQ(body.constraints, RigidbodyConstraints::None) << name;
  const std::vector<std::string>& triggers = run.object(name).getComponent<Animator>()->history();
  // Calling back() on an empty history is undefined, so a passenger without triggers compares as
  // "" and fails the check normally.
  EXPECT_EQ(triggers.empty() ? "" : triggers.back(), "die") << name;
  EXPECT_EQ(run.object(name).parent(), nullptr) << name;
}

// The close camera of a crash. The wide view after hitting the other cart differs in its
// wantedRotation, 90 instead of -30, which tells the two apart.
void expectCrashClose(LevelRun& run) {
  const SmoothFollow& chase = run.chase();
  EXPECT_EQ(chase.wantedRotation, -30.0f);
  EXPECT_EQ(chase.distance, 2.5f);
  EXPECT_EQ(chase.height, 1.2f);
  EXPECT_EQ(chase.damping, 0.1f);
}

TEST(SpeedCheck, FailsFromTenBelowTheCapOn) {
  struct Case {
    float speed;
    bool crashes;
  };
  // The limit is inclusive: 90.0 already crashes, 89.9 passes.
  for (const Case& c : {Case{90.0f, true}, Case{89.9f, false}, Case{100.0f, true}}) {
    LevelRun run;
    run.startRide();
    setMainSpeed(run, c.speed);
    run.enter(triggers::kSpeedCheck);
    EXPECT_EQ(run.count("crashed"), c.crashes ? 1 : 0) << c.speed;
    EXPECT_EQ(GameManager::gameIsActive, !c.crashes) << c.speed;
    for (RailCart* car : run.train()) EXPECT_EQ(car->enabled(), !c.crashes) << c.speed;
    // The failure scene opens three seconds after the crash; 3.1 s lies just past that.
    run.run(3.1);
    EXPECT_EQ(run.scene(), c.crashes ? "LevelFailed" : "Level") << c.speed;
  }
}

TEST(SpeedCheck, CrashThrowsPassengersOutAndCartsOffAndTheCloseUpWins) {
  LevelRun run;
  run.startRide();
  run.enter(triggers::kStation);  // the passengers board and ride along
  // The stop is over by now, so the passengers are on a moving ride when the crash comes.
  run.run(6.1);
  setMainSpeed(run, 95.0f);
  run.enter(triggers::kSpeedCheck);

  for (const char* name : {"Passenger1", "Passenger2", "Bystander"}) expectThrownOut(run, name);
  for (RailCart* car : run.train()) {
    EXPECT_FALSE(car->enabled()) << car->gameObject().name();
    EXPECT_EQ(car->body()->mass, 100.0f) << car->gameObject().name();
  }
  expectCrashClose(run);
  EXPECT_FALSE(run.object("HUD").activeSelf());

  // The two runs bracket the delay: still in the level at 2.9 s, in the failure scene at 3.1 s.
  run.run(2.9);
  EXPECT_EQ(run.scene(), "Level");
  run.run(0.2);
  EXPECT_EQ(run.scene(), "LevelFailed");
  EXPECT_TRUE(run.errors().empty()) << ::testing::PrintToString(run.errors());
}

TEST(SpeedCheck, TrainDrivenFromTheSliderThroughARealVolume) {
  struct Case {
    float slider;  // at 60 frames per second the law writes half of it
    bool crashes;
  };
  // Half of 180 is 90, which crashes; half of 179.8 is 89.9, which doesn't. Here the speed comes
  // from the drive and not from a value set by hand.
  for (const Case& c : {Case{180.0f, true}, Case{179.8f, false}}) {
    LevelRun run;
    run.startRide();
    run.volumeAcross(triggers::kSpeedCheck, 40.0f);
    run.setSlider(c.slider);
    // z = 45 lies beyond the volume at 40, so the check has had its chance. In the crashing case
    // the lead car, already a wreck, still has to slide this far.
    ASSERT_TRUE(run.until([&] { return run.cart(1).transform().position().z > 45.0f; }, 30.0))
        << c.slider;
    EXPECT_EQ(run.count("crashed"), c.crashes ? 1 : 0) << c.slider;
    EXPECT_EQ(run.cart(3).enabled(), !c.crashes) << c.slider;
  }
}

TEST(BrokenCoupling, CrashesOnceHoweverManyFramesTheJointStaysMissing) {
  LevelRun run;
  run.startRide();
  run.coupling(3)->breakApart();
  // Two seconds are about 120 frames in which the joint is missing. The counts must stay at one,
  // so the check has to stop itself after its first report.
  run.run(2.0);
  EXPECT_EQ(run.count("failed"), 1);
  EXPECT_EQ(run.count("crashed"), 1);
  EXPECT_EQ(run.played(), std::vector<std::string>{"crash"});
  // Only the check on the car that lost its joint switches off; Cart2 still has its own and keeps
  // watching.
  EXPECT_FALSE(run.object("Cart3").getComponent<CartJointCheck>()->gameIsRunning);
  EXPECT_TRUE(run.object("Cart2").getComponent<CartJointCheck>()->gameIsRunning);
  for (RailCart* car : run.train()) EXPECT_FALSE(car->enabled());
  expectCrashClose(run);
  // Together with the two seconds above this makes 3.1 s since the break, just past the
  // three-second delay.
  run.run(1.1);
  EXPECT_EQ(run.scene(), "LevelFailed");
  EXPECT_EQ(run.builds("LevelFailed"), 1);
}

TEST(BrokenCoupling, PhysicChangerSetsBothLimitsOnEveryCouplingAndTheCurveBreaksWeakOnes) {
  struct Case {
    int strength;
    bool breaks;
  };
  for (const Case& c : {Case{1000000, false}, Case{3000, true}}) {
    LevelRun run;
    run.startRide();
    GameObject& changer = run.volumeAcross(triggers::kCouplingChanger, 30.0f);
    // The single breakTorque value ends up in both limits of a coupling, force as well as torque,
    // as the loop below checks.
    changer.addComponent<CartPhysicChanger>()->breakTorque = c.strength;
    run.setSlider(100.0f);  // 50 km/h into a 10 m curve
    // Couplings start out unbreakable, so the first other value shows that the train has reached
    // the changer.
    ASSERT_TRUE(run.until(
        [&] { return run.coupling(2)->breakForce != ConfigurableJoint::kUnbreakable; }, 20.0));
    for (int number : {2, 3}) {
      EXPECT_EQ(run.coupling(number)->breakForce, static_cast<float>(c.strength)) << number;
      EXPECT_EQ(run.coupling(number)->breakTorque, static_cast<float>(c.strength)) << number;
    }
    EXPECT_EQ(run.count("failed"), 0) << "the straight is taken whole";

    bool crashed = false;
    bool past = false;
    // The run ends at whichever comes first, a crash or the last car reaching "Far". A crash is
    // looked at first, so a wreck on that piece doesn't count as past. On a timeout both stay
    // false and one of the two checks below fails.
    run.until(
        [&] {
          crashed = run.count("crashed") > 0;
          past = !crashed && run.cart(3).pieceName() == "Far";
          return crashed || past;
        },
        30.0);
    EXPECT_EQ(crashed, c.breaks) << c.strength;
    EXPECT_EQ(past, !c.breaks) << c.strength;
  }
}

TEST(OtherCart, NothingButTheOtherCartOnlyGetsLogged) {
  LevelRun run;
  run.startRide();
  // Near misses on purpose: "AiCart2" is longer and "aicart" differs in case, so the other cart's
  // name has to match exactly.
  for (const char* name : {"Wall", "AiCart2", "aicart", "Ground"}) {
    GameObject& other = run.world().createObject(name);
    run.object(names::kLeadCar).getComponent<CartCollisionCheck>()->onCollisionEnter(other);
    EXPECT_EQ(run.count(std::string("name of collistion ") + name), 1);
  }
  EXPECT_FALSE(run.gm().isLevelFailed);
  for (RailCart* car : run.train()) EXPECT_TRUE(car->enabled());
  EXPECT_TRUE(GameManager::gameIsActive);
}

TEST(OtherCart, HittingItThrowsTheTrainAndEndsInOneFailureScene) {
  LevelRun run;
  run.startRide();
  run.volumeAcross(triggers::kWakeOtherCart, 30.0f);
  run.setSlider(80.0f);  // 40 km/h towards the crossing at z = 60
  ASSERT_TRUE(run.until([&] { return run.count("name of collistion AiCart") > 0; }, 30.0));
  // Taken on the frame the hit is logged, as the start of the three-second delay measured below.
  const double failedAt = run.now();
  EXPECT_TRUE(run.gm().isLevelFailed);
  for (RailCart* car : run.train()) {
    const Rigidbody& body = *car->body();
    EXPECT_FALSE(car->enabled());
    EXPECT_EQ(body.mass, 100.0f);
    // Turning about x and z is frozen, so a car can spin about its upright axis but not tip over.
    // Thrown passengers, by contrast, have no constraints.
    EXPECT_EQ(body.constraints,
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(body.interpolation, RigidbodyInterpolation::Interpolate);
  }
  // Unlike the over-speed crash, where the close-up wins, the failure's camera has the last word
  // here.
  EXPECT_EQ(run.chase().wantedRotation, 90.0f) << "the failure's wide view is the last camera";

  ASSERT_TRUE(run.until([&] { return run.scene() == "LevelFailed"; }, 5.0));
  EXPECT_NEAR(run.now() - failedAt, 3.0, 0.05);
  // Longer than the three-second delay, so a second load queued by the same hit would show up in
  // the count.
  run.run(4.0);
  EXPECT_EQ(run.builds("LevelFailed"), 1);
}

TEST(OtherCart, SeveralCarsHitInOneStepStillOpenOneFailureScene) {
  LevelRun run;
  run.startRide();
  GameObject& other = run.object(names::kOtherCart);
  other.setActive(true);
  // No frame passes between the three calls, as when one physics step reports several contacts.
  // Each could start its own failure, yet one scene must result.
  for (int number : {1, 2, 3}) {
    run.object("Cart" + std::to_string(number))
        .getComponent<CartCollisionCheck>()
        ->onCollisionEnter(other);
  }
  run.run(3.1);
  EXPECT_EQ(run.scene(), "LevelFailed");
  EXPECT_EQ(run.builds("LevelFailed"), 1);
}

// However the train comes off the rails, every car becomes a wreck that the
// track's supports stand in the way of; until then none is.
TEST(OffTheRails, EveryWayOffMakesEveryCarAWreck) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas that capture nothing, so the run is passed in as
    // an argument.
    void (*throwOff)(LevelRun&);
  };
  const Case cases[] = {
      {"over-speed",
       [](LevelRun& run) {
         setMainSpeed(run, 95.0f);
         run.enter(triggers::kSpeedCheck);
       }},
      {"broken coupling", [](LevelRun& run) { run.coupling(3)->breakApart(); }},
      {"other cart",
       [](LevelRun& run) {
         GameObject& other = run.object(names::kOtherCart);
         other.setActive(true);
         run.object(names::kLeadCar).getComponent<CartCollisionCheck>()->onCollisionEnter(other);
       }},
      {"derailment", [](LevelRun& run) { run.enter(triggers::kLevelFailed); }},
  };
  for (const Case& c : cases) {
    LevelRun run;
    run.startRide();
    for (RailCart* car : run.train()) {
      EXPECT_EQ(car->body()->layer, CollisionLayer::Everyday) << c.name;
    }
    c.throwOff(run);
    // Breaking the joint merely removes it; the car's own check notices that on a later frame. The
    // direct triggers don't need this frame, but share it.
    run.frame();
    for (RailCart* car : run.train()) {
      EXPECT_EQ(car->body()->layer, CollisionLayer::Wreck) << c.name;
    }
  }
}

TEST(Derailment, ReleasesTheCarsButDoesNotEndTheLevelByItself) {
  LevelRun run;  // no ground: the cars fall and never settle
  run.startRide();
  run.enter(triggers::kLevelFailed);
  EXPECT_TRUE(run.gm().isLevelFailed);
  for (RailCart* car : run.train()) {
    EXPECT_FALSE(car->enabled());
    EXPECT_EQ(car->body()->mass, 100.0f);
    EXPECT_EQ(car->body()->constraints,
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  }
  // Eight seconds outlast the delays of 3, 4 and 6 s that lead to the failure scene elsewhere, so
  // an ending set off by the derailment would have shown by now.
  run.run(8.0);
  EXPECT_EQ(run.scene(), "Level");
  EXPECT_TRUE(GameManager::gameIsActive) << "no failure called";
  EXPECT_LT(run.cart(1).transform().position().y, -50.0f) << "off the rails";
}

TEST(Derailment, LostLevelEndsAtTheNextStationOrParking) {
  struct Case {
    const char* trigger;
    double delay;
  };
  for (const Case& c : {Case{triggers::kStation, 6.0}, Case{triggers::kPark, 4.0}}) {
    LevelRun run;
    run.startRide();
    run.enter(triggers::kLevelFailed);
    // A second between derailment and trigger shows that the delay counts from the station or
    // parking. For the station the scene holds at 5.9 s after entering and has changed by 6.1 s.
    run.run(1.0);
    run.enter(c.trigger);
    run.run(c.delay - 0.1);
    EXPECT_EQ(run.scene(), "Level") << c.trigger;
    run.run(0.2);
    EXPECT_EQ(run.scene(), "LevelFailed") << c.trigger;
  }
}

TEST(Derailment, TrainThatComesToRestOffTheRailsEndsInTheFailureScene) {
  LevelRun run({.withGround = true});
  run.startRide();
  run.setSlider(60.0f);
  // The train needs some speed first, so that it has to slide to a stop on the ground and isn't at
  // rest from the outset.
  run.run(3.0);
  run.enter(triggers::kLevelFailed);
  ASSERT_TRUE(run.until([&] { return run.count("derailed train at rest") == 1; }, 20.0));
  // At rest means slower than 0.1 for all cars, not just the lead car.
  for (RailCart* car : run.train()) EXPECT_LT(glm::length(car->body()->velocity), 0.1f);
  EXPECT_FALSE(GameManager::gameIsActive);
  run.run(3.1);
  EXPECT_EQ(run.scene(), "LevelFailed");
}

TEST(Derailment, RestDoesNotCutAStationStopShort) {
  LevelRun run({.withGround = true});
  run.startRide();
  run.enter(triggers::kLevelFailed);
  run.enter(triggers::kStation);
  // The cars lie still well before this point, but the station's six seconds are running and rest
  // must not start a second, earlier ending. The failure at 6.1 s thus comes from the station.
  run.run(5.9);
  for (RailCart* car : run.train()) {
    EXPECT_LT(glm::length(car->body()->velocity), 0.1f) << "landed and at rest for a while";
  }
  EXPECT_EQ(run.count("derailed train at rest"), 0);
  EXPECT_EQ(run.scene(), "Level");
  run.run(0.2);
  EXPECT_EQ(run.scene(), "LevelFailed");
}

TEST(Freezer, HoldsItsCartsUntilTheUnlockCarReachesThePiece) {
  LevelRun run;
  run.startRide();
  World& w = run.world();
  // A second car on a siding that drives itself, held by the freezer.
  TrackBuilder siding(w, {40.0f, 4.0f, 0.0f});
  siding.straight("Siding", 300.0f);
  siding.setSpeeds(30.0f, 3000.0f, 30.0f, 3000.0f);
  GameObject& parked = w.createObject("ParkTrain");
  parked.addComponent<Rigidbody>()->mass = kCartMass;
  parked.addComponent<BoxCollider>()->size = {1.4f, 1.2f, 2.4f};
  RailCart* held = parked.addComponent<RailCart>();
  // The parked car has its own start piece and drive, so nothing but the freezer keeps it at zero.
  held->startPiece = &siding.first();
  CartFreezer* freezer = w.createObject("Freezer").addComponent<CartFreezer>();
  freezer->cartsToFreeze = {held};
  freezer->unlockCar = &run.cart(1);
  freezer->unlockPoint = &run.piece("Curve");

  run.setSlider(120.0f);
  ASSERT_TRUE(run.until([&] { return run.cart(1).pieceName() == "Curve"; }, 30.0));
  // Exactly zero, without a tolerance: a single frame of driving before the lead car arrives would
  // show in the speed or the distance.
  EXPECT_EQ(held->speed, 0.0f) << "held all the way";
  EXPECT_EQ(held->distanceAlongPiece(), 0.0f);
  // The freezer acts on the frame after the lead car reaches the piece, then disables itself
  // because its work is done.
  run.frame();
  EXPECT_FALSE(parked.getComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(freezer->enabled());
  run.run(2.0);
  EXPECT_GT(held->speed, 10.0f);
}

TEST(Freezer, WithoutItsUnlockPointTheCartsStayHeldAndItSaysSoOnce) {
  LevelRun run;
  run.startRide();
  CartFreezer* freezer = run.world().createObject("Freezer").addComponent<CartFreezer>();
  // Here a car of the train itself is frozen, and no unlockPoint is set, so there is nothing that
  // could release it.
  freezer->cartsToFreeze = {&run.cart(3)};
  freezer->unlockCar = &run.cart(1);
  run.run(1.0);
  EXPECT_TRUE(run.cart(3).body()->isKinematic);
  // Comparing the whole list after a second of frames proves that the message comes once and not
  // on every update.
  EXPECT_EQ(run.errors(),
            std::vector<std::string>{"CartFreezer on 'Freezer': missing unlockPoint"});
}

}  // namespace
}  // namespace cc::triggertest
