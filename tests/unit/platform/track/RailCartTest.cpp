// Carts and trains on the rails, through the engine: the speed law on real
// pieces, circuits, switches, couplings that break, cars let go, and what the
// speed control and the level scripts read and write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "tests/unit/platform/track/RideFixture.h"

namespace cc::ridetest {
namespace {

using ::testing::ElementsAre;

// Carts and pieces hold speeds in km/h, while the expected values here are worked out in m/s: 2
// m/s is 7.2 km/h.
float kmh(float metresPerSecond) {
  return toKilometresPerHour(metresPerSecond);
}

// A closed oval: straight "A", half circle "B" of radius 10, straight "C",
// half circle "D", every piece driving and braking to `speed` (km/h).
void buildOval(TrackBuilder& track, float straight, float speed) {
  // The two half circles add up to a full turn and the straights are equally long, so the end
  // meets the start before closeLoop joins them. With straights of 20 m a lap is 40 + 2 * pi * 10,
  // about 102.8 m.
  track.straight("A", straight);
  track.curve("B", 10.0f, 180.0f);
  track.straight("C", straight);
  track.curve("D", 10.0f, 180.0f);
  track.closeLoop();
  track.setSpeeds(speed, 5000.0f, speed, 5000.0f);
}

TEST(CartSpeed, LevelPieceBringsTheCartToItsAccelerationTargetAndHoldsIt) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 1000.0f);
  // The four numbers are the acceleration target and force, then the brake target and force, with
  // speeds in km/h and forces in newtons.
  track.setSpeeds(55.0f, 1000.0f, 55.0f, 2000.0f);
  RailCart& car = ride.cart("Cart1", &track.first());

  // 1000 N on 500 kg: 2 m/s^2, less rolling resistance once moving.
  ride.seconds(1.0);
  EXPECT_NEAR(car.speed, kmh(2.0f - kRollingResistance * 9.81f), 0.1f);
  // 55 km/h is 15.3 m/s, which takes roughly 8 s at a little under 2 m/s^2, so the remaining 14 s
  // leave plenty of time to settle.
  ride.seconds(14.0);
  EXPECT_NEAR(car.speed, 55.0f, 0.01f);
  const float z = car.transform().position().z;
  ride.seconds(10.0);
  EXPECT_NEAR(car.speed, 55.0f, 0.01f) << "held";
  // Compares the distance covered with the speed readout: 15.28 m/s for 10 s is about 152.8 m.
  EXPECT_NEAR(car.transform().position().z - z, toMetresPerSecond(55.0f) * 10.0f, 0.05f);
  // The body is moved by the rails, yet its velocity has to match the ride, since a released car
  // carries on with it.
  EXPECT_NEAR(car.body()->velocity.z, toMetresPerSecond(55.0f), 0.01f) << "the body's velocity";
  EXPECT_EQ(car.pieceName(), "Long");
}

TEST(CartSpeed, BrakeTargetBelowTheSpeedSlowsTheCartWithinTheBrakeForce) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 1000.0f);
  track.setSpeeds(30.0f, 1000.0f, 30.0f, 1500.0f);
  RailCart& car = ride.cart("Cart1", &track.first());
  car.speed = 90.0f;
  ride.steps(1);
  // The most one 0.02 s step may take off: 1500 N on 500 kg is 3 m/s^2, so 0.06 m/s or 0.216 km/h,
  // plus the share of rolling resistance.
  const float firmest = kmh((1500.0f / kCartMass + kRollingResistance * 9.81f) * 0.02f);
  float previous = car.speed;
  float largestDrop = 0.0f;
  // Going from 90 to 30 km/h means losing 16.7 m/s, under 5.6 s at 3 m/s^2 or more. The 400 steps
  // last 8 s, so the last check sees the settled speed.
  for (int i = 0; i < 400; ++i) {
    ride.steps(1);
    largestDrop = std::max(largestDrop, previous - car.speed);
    previous = car.speed;
  }
  // The two checks belong together: no step brakes harder than the limit, and at least one step
  // reaches it.
  EXPECT_LE(largestDrop, firmest + 1e-3f);
  EXPECT_NEAR(largestDrop, firmest, 1e-3f) << "the brake pulls with its whole force";
  EXPECT_NEAR(car.speed, 30.0f, 0.01f);
}

TEST(CartSpeed, ClimbWithoutDriveStopsAndRollsBack) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Flat", 30.0f);
  track.climb("Hill", 40.0f, 10.0f);
  // Both forces are zero, so the target speeds have no effect and the cart moves by gravity and
  // rolling resistance alone.
  track.setSpeeds(0.0f, 0.0f, 500.0f, 0.0f);
  RailCart& car = ride.cart("Cart1", &track.first(), 5.0f);
  // 40 km/h is 11.1 m/s, and v^2 / 2g gives 6.3 m. That is well short of the 10 m hill, and the
  // lower bound of 4 m below leaves room for rolling losses.
  car.speed = 40.0f;  // enough for about 6 m of height

  float highest = 0.0f;
  float slowest = car.speed;
  std::set<std::string> visited;
  for (int i = 0; i < 600; ++i) {
    ride.steps(1);
    highest = std::max(highest, car.transform().position().y);
    slowest = std::min(slowest, car.speed);
    visited.insert(car.pieceName());
  }
  EXPECT_TRUE(visited.count("Hill"));
  EXPECT_GT(highest, 4.0f);
  EXPECT_LT(highest, 10.0f) << "it never got over";
  // A negative speed means running backwards along the track.
  EXPECT_LT(slowest, -10.0f) << "it rolled back down";
  EXPECT_EQ(car.pieceName(), "Flat") << "back where it came from";
}

// The rails keep the slope under a standing train from step to step; a piece
// reshaped under it must count from the next step.
TEST(CartSpeed, PieceTiltedUnderAStandingCarSetsItRolling) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  TrackPiece& piece = track.straight("Flat", 40.0f);
  // With no drive and no brake, the slope is the one thing that can start the car later on.
  track.setSpeeds(0.0f, 0.0f, 0.0f, 0.0f);
  RailCart& car = ride.cart("Cart1", &piece, 20.0f);
  ride.seconds(1.0);
  ASSERT_EQ(car.speed, 0.0f) << "standing on the level";

  // The field is written directly, with no call to tell the rails about it, so they have to notice
  // the new shape themselves.
  piece.rise = -8.0f;
  ride.steps(1);
  EXPECT_GT(car.speed, 0.0f) << "rolling down the new drop";
  // Checks the position as well as the speed, so a car that speeds up but is still drawn at the
  // old height fails.
  EXPECT_LT(car.transform().position().y, 0.0f) << "and standing on it";
}

TEST(CartTrack, PieceLinkedOnWhereACarStandsAtTheEndOfTheLineDrivesItAtOnce) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  TrackPiece& end = track.straight("End", 10.0f);
  track.setSpeeds(0.0f, 0.0f, 0.0f, 0.0f);
  // The extension is laid from the end of the first piece, but the car can't ride onto it until
  // nextPiece is set below.
  TrackBuilder extension(ride.world(), end);
  extension.straight("Extension", 50.0f);
  extension.setSpeeds(50.0f, 5000.0f, 50.0f, 5000.0f);
  // The car stands at 10 m on a 10 m piece, exactly at its far end. That piece has no drive, so
  // any later speed must come from the extension.
  RailCart& car = ride.cart("Cart1", &end, 10.0f);
  ride.seconds(0.5);
  ASSERT_EQ(car.speed, 0.0f) << "standing at the buffer stop";

  end.nextPiece = &extension.first();
  ride.steps(1);
  EXPECT_GT(car.speed, 0.0f) << "the new piece's drive, from the next step";
}

TEST(CartTrack, ClosedLoopIsRiddenRoundPieceAfterPiece) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  buildOval(track, 20.0f, 36.0f);
  RailCart& car = ride.cart("Cart1", &track.first(), 1.0f);

  std::vector<std::string> order;
  for (int i = 0; i < 1200; ++i) {
    ride.steps(1);
    // Adds a name just when the piece changes, so the list holds the order of visits and not one
    // entry per step.
    if (order.empty() || order.back() != car.pieceName()) order.push_back(car.pieceName());
    // Evaluates the piece's geometry at the distance the car reports and compares it with where
    // the car really is, at every step and across every joint between pieces.
    const TrackPose rail = car.currentPiece()->geometry().poseAt(car.distanceAlongPiece());
    ASSERT_LT(glm::length(car.transform().position() - rail.position), 1e-4f);
  }
  // 24 s at 10 m/s round a 103 m circuit: two laps and into the third.
  EXPECT_THAT(order, ElementsAre("A", "B", "C", "D", "A", "B", "C", "D", "A", "B"));
  // The oval lies flat, so any height here would be drift built up over the laps.
  EXPECT_NEAR(car.transform().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(ride.errors().empty());
}

// A straight that splits at a switch into a left and a right branch.
struct Junction {
  // These pointers stay usable after the constructor's builders are gone, because the pieces
  // belong to the ride's world. The Ride must therefore outlive the Junction.
  TrackPiece* approach = nullptr;
  TrackPiece* left = nullptr;
  TrackPiece* right = nullptr;
  TrackSwitch* points = nullptr;

  explicit Junction(Ride& ride) {
    TrackBuilder main(ride.world(), {0, 0, 0});
    approach = &main.straight("Approach", 30.0f);
    // Both branches are laid from the end of the same approach piece; the switch decides which one
    // it leads to.
    TrackBuilder leftBranch(ride.world(), *approach);
    left = &leftBranch.curve("Left", 20.0f, -45.0f);
    leftBranch.straight("LeftOut", 80.0f);
    TrackBuilder rightBranch(ride.world(), *approach);
    right = &rightBranch.curve("Right", 20.0f, 45.0f);
    rightBranch.straight("RightOut", 80.0f);
    for (TrackBuilder* builder : {&main, &leftBranch, &rightBranch}) {
      builder->setSpeeds(36.0f, 20000.0f, 36.0f, 20000.0f);
    }
    points = approach->gameObject().addComponent<TrackSwitch>();
    // The index in this list is the position number: 0 leads left and 1 leads right.
    points->positions = {left, right};
  }
};

TEST(CartTrack, TrainCrossesASwitchInEitherPositionAsOne) {
  struct Case {
    int position;
    const char* taken;
    const char* out;
    const char* other;
  };
  for (const Case& c :
       {Case{0, "Left", "LeftOut", "Right"}, Case{1, "Right", "RightOut", "Left"}}) {
    Ride ride;
    Junction junction(ride);
    junction.points->desiredPosition = c.position;
    // With 3 m couplings the cars start at about 12, 9 and 6 m, all of them on the approach before
    // the switch.
    RailCart& lead = ride.cart("Cart1", junction.approach, 12.0f);
    RailCart& middle = ride.coupled("Cart2", lead);
    RailCart& last = ride.coupled("Cart3", middle);
    std::vector<std::set<std::string>> visited(3);
    ASSERT_TRUE(ride.until(
        [&] {
          // The pieces are collected inside the condition, so they are recorded throughout the
          // ride and not just at its end.
          int i = 0;
          for (RailCart* car : {&lead, &middle, &last}) visited[i++].insert(car->pieceName());
          // With the last car more than 5 m into the straight, the two ahead are on it too. The
          // straight-line gaps measured below then equal the 3 m along the rail; on the curve they
          // would be shorter.
          return last.pieceName() == c.out && last.distanceAlongPiece() > 5.0f;
        },
        20.0))
        << c.taken;
    for (const auto& pieces : visited) {
      EXPECT_TRUE(pieces.count(c.taken)) << c.taken;
      // No car may touch the other branch, not even for one step.
      EXPECT_FALSE(pieces.count(c.other)) << c.taken;
    }
    EXPECT_NEAR(glm::length(lead.transform().position() - middle.transform().position()), 3.0f,
                1e-3f);
    EXPECT_NEAR(glm::length(middle.transform().position() - last.transform().position()), 3.0f,
                1e-3f);
    EXPECT_NEAR(last.speed, 36.0f, 0.01f) << "the whole train runs at the lead's speed";
  }
}

TEST(CartTrack, SwitchMovedUnderATrainLeavesItOnTheWayItsLeadTook) {
  Ride ride;
  Junction junction(ride);
  RailCart& lead = ride.cart("Cart1", junction.approach, 12.0f);
  // The wider 6 m couplings put the cars at 12, 6 and 0 m. When the lead passes the switch at 30
  // m, the last car is still about 12 m short of it.
  RailCart& middle = ride.coupled("Cart2", lead, 6.0f);
  RailCart& last = ride.coupled("Cart3", middle, 6.0f);
  ASSERT_TRUE(ride.until([&] { return lead.pieceName() == "Left"; }, 10.0));
  ASSERT_EQ(last.pieceName(), "Approach");
  // From here the switch and the train disagree: the link points right while the lead is already
  // on the left branch.
  junction.points->moveTo(1);
  EXPECT_EQ(junction.approach->next(), junction.right) << "the raw link changed at once";
  std::set<std::string> lastVisited;
  ASSERT_TRUE(ride.until(
      [&] {
        lastVisited.insert(last.pieceName());
        return last.pieceName() == "LeftOut";
      },
      10.0));
  // The rear car has to follow the route its lead took, not read the link again when it reaches
  // the switch itself.
  EXPECT_FALSE(lastVisited.count("Right"));
}

TEST(CartTrack, RawNextLinkAndCourseWalkSeeTheSwitchMove) {
  Ride ride;
  TrackBuilder main(ride.world(), {0, 0, 0});
  TrackPiece& a = main.straight("A", 10.0f);
  TrackBuilder first(ride.world(), a);
  first.straight("B", 10.0f);
  TrackBuilder second(ride.world(), a);
  second.straight("C", 10.0f);
  second.straight("D", 10.0f);
  TrackSwitch& points = *a.gameObject().addComponent<TrackSwitch>();
  // Position 0 makes the walk A, B and position 1 makes it A, C, D, so the length of the walk also
  // shows which branch is linked.
  points.positions = {&first.first(), &second.first()};
  ride.steps(1);

  EXPECT_THAT(namesOf(walk(a)), ElementsAre("A", "B"));
  points.moveTo(1);
  EXPECT_EQ(points.desiredPosition, 1);
  EXPECT_THAT(namesOf(walk(a)), ElementsAre("A", "C", "D"));

  // Two positions are numbered 0 and 1, so 2 is out of range. It must leave an error line and
  // change neither the wanted position nor the link.
  points.moveTo(2);
  EXPECT_EQ(ride.errors(),
            std::vector<std::string>{"TrackSwitch on 'A': no position 2 (it has 2)"});
  EXPECT_EQ(points.desiredPosition, 1);
  EXPECT_EQ(a.next(), &second.first());

  // A script writes the field; the rails apply it before the next step.
  const FieldInfo* field = points.classInfo().field("desiredPosition");
  ASSERT_TRUE(field);
  ASSERT_TRUE(field->set(&points, Value::of(0)));
  // Writing the field takes effect with a step, whereas moveTo above changed the link without one.
  ride.steps(1);
  EXPECT_THAT(namesOf(walk(a)), ElementsAre("A", "B"));
}

TEST(CartTrack, PutOnAPieceStandsTheCartAtItsStartAndZeroVelocityStopsIt) {
  Ride ride;
  TrackBuilder loop(ride.world(), {0, 0, 0});
  buildOval(loop, 30.0f, 50.0f);
  // The course starts far from the loop, 5 m higher and turned by 45 degrees, so a car that kept
  // its old place or heading would not fit it.
  TrackBuilder course(ride.world(), {100, 5, 100}, 45.0f);
  TrackPiece& start = course.straight("CourseStart", 40.0f);
  course.setSpeeds(50.0f, 100.0f, 50.0f, 100.0f);
  RailCart& car = ride.cart("Cart1", &loop.first());
  ride.seconds(3.0);
  ASSERT_GT(car.speed, 40.0f);

  car.putOnPiece(&start);
  // Moving the car doesn't stop it. The script stops it by zeroing the velocity of the body, which
  // the rails have to take over as the train's speed.
  car.body()->velocity = glm::vec3(0.0f);
  const TrackPose pose = start.startPose();
  EXPECT_EQ(car.transform().position(), pose.position) << "at once, before any step";
  EXPECT_EQ(car.currentPiece(), &start);
  ride.steps(1);
  EXPECT_EQ(car.currentPiece(), &start);
  // At its former speed of over 40 km/h the car would cover more than 0.2 m in one step, so this
  // also proves that it was stopped.
  EXPECT_LT(car.distanceAlongPiece(), 0.01f);
  // 100 N on 500 kg for 0.02 s adds 0.004 m/s, or about 0.014 km/h.
  EXPECT_LT(car.speed, kmh(100.0f / kCartMass * 0.02f) + 1e-3f) << "one step of drive";
}

// Two cars in a tight circle, the rear one held on the curve by its coupling.
struct CurveTrain {
  RailCart* lead = nullptr;
  RailCart* rear = nullptr;
  TrackBuilder* track = nullptr;

  CurveTrain(Ride& ride, TrackBuilder& builder, float breakForce, float breakTorque) {
    // Four quarter turns of radius 10 make a closed circle of about 62.8 m, so both cars are on a
    // curve wherever they are.
    for (int i = 0; i < 4; ++i) builder.curve("Q" + std::to_string(i + 1), 10.0f, 90.0f);
    builder.closeLoop();
    track = &builder;
    // The lead starts 5 m along and the rear car 3 m behind it, so both begin on Q1.
    lead = &ride.cart("Cart1", &builder.first(), 5.0f);
    rear = &ride.coupled("Cart2", *lead, 3.0f);
    ConfigurableJoint* joint = rear->gameObject().getComponent<ConfigurableJoint>();
    joint->breakForce = breakForce;
    joint->breakTorque = breakTorque;
  }
  // Looked up on each call instead of stored, because a coupling that breaks is removed from its
  // object. A null result means that it broke.
  ConfigurableJoint* joint() const { return rear->gameObject().getComponent<ConfigurableJoint>(); }
};

TEST(Couplings, HoldInATightCurveAtLowSpeedAndBreakOnceAboveTheComputedSpeed) {
  // Across the track the coupling holds the rear car on the curve:
  // m v^2 / r = 500 v^2 / 10 reaches 5000 N at 10 m/s (36 km/h); as torque
  // at half the 3 m spacing, 7500 N m.
  struct Case {
    const char* name;
    float breakForce;
    float breakTorque;
  };
  const float inf = ConfigurableJoint::kUnbreakable;
  // Each case sets one limit and makes the other unbreakable, so the break can be put down to
  // force or to torque.
  for (const Case& c : {Case{"force", 5000.0f, inf}, Case{"torque", inf, 7500.0f}}) {
    Ride ride;
    TrackBuilder builder(ride.world(), {0, 0, 0});
    CurveTrain train(ride, builder, c.breakForce, c.breakTorque);
    builder.setSpeeds(20.0f, 3000.0f, 20.0f, 3000.0f);
    ride.seconds(15.0);
    ASSERT_TRUE(train.joint()) << c.name << ": holds at 20 km/h";
    // 20 km/h is 5.56 m/s, so this is 500 * 30.9 / 10, about 1543 N, far below the 5000 N limit.
    const float expected = kCartMass * std::pow(toMetresPerSecond(20.0f), 2.0f) / 10.0f;
    EXPECT_NEAR(train.joint()->currentForce(), expected, 60.0f) << c.name;
    // The rear car's front coupling and the lead's rear coupling are the same joint, so both
    // readouts must agree with it.
    EXPECT_NEAR(train.rear->frontCouplingForce(), train.joint()->currentForce(), 1e-3f);
    EXPECT_NEAR(train.lead->rearCouplingForce(), train.joint()->currentForce(), 1e-3f);

    // Speed up slowly until it goes.
    builder.setSpeeds(60.0f, 300.0f, 60.0f, 300.0f);
    float speedAtBreak = 0.0f;
    ASSERT_TRUE(ride.until(
        [&] {
          // The speed is stored before the joint is looked up, so when the condition first becomes
          // true it holds the speed at the break.
          speedAtBreak = train.rear->speed;
          return train.joint() == nullptr;
        },
        60.0))
        << c.name;
    EXPECT_NEAR(speedAtBreak, 36.0f, 0.5f) << c.name;
    ride.seconds(3.0);
    // Counts the components on the object, so a joint that broke but stayed attached would fail
    // here.
    EXPECT_EQ(train.rear->gameObject().getComponents<ConfigurableJoint>().size(), 0u);
    EXPECT_TRUE(train.rear->isLead()) << "the rear car rolls on by itself";
    // The rear car was going about 36 km/h when the coupling broke. It must keep rolling on its
    // own, not be stopped by the split.
    EXPECT_GT(train.rear->speed, 30.0f);
    EXPECT_TRUE(ride.errors().empty());
  }
}

TEST(Couplings, BrokenJointIsGoneFromItsObjectAtOnceAndOnlyOnce) {
  Ride ride;
  TrackBuilder builder(ride.world(), {0, 0, 0});
  // 500 N is reached when 500 v^2 / 10 = 500, at 3.2 m/s or 11.4 km/h. The strong drive towards 60
  // km/h gets there well within the 50 steps allowed.
  CurveTrain train(ride, builder, 500.0f, ConfigurableJoint::kUnbreakable);
  builder.setSpeeds(60.0f, 20000.0f, 60.0f, 20000.0f);
  int framesWithJoint = 0;
  int breaks = 0;
  bool had = true;
  for (int i = 0; i < 200; ++i) {
    ride.steps(1);
    const bool has = train.rear->gameObject().getComponent<ConfigurableJoint>() != nullptr;
    framesWithJoint += has ? 1 : 0;
    // Counts the changes from having a joint to having none. A joint that came back and broke
    // again would make this 2.
    breaks += had && !has ? 1 : 0;
    had = has;
  }
  EXPECT_EQ(breaks, 1);
  EXPECT_LT(framesWithJoint, 50);
}

// The rails keep what they found out about each car's couplings until a
// coupling anywhere is enabled or disabled; its target is read every step.
TEST(Couplings, CouplingsMadeAndUndoneDuringARideMakeAndSplitTrains) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 1000.0f);
  track.setSpeeds(36.0f, 5000.0f, 36.0f, 5000.0f);
  RailCart& lead = ride.cart("Cart1", &track.first(), 20.0f);
  // The cars start 10 m apart with no coupling between them, so each one is its own train.
  RailCart& rear = ride.cart("Cart2", &track.first(), 10.0f);
  RailSystem& rails = ride.world().system<RailSystem>();
  // Asks the rail system afresh on each call, so every count below shows the state after the
  // latest step.
  const auto trainCount = [&] { return rails.trains().size(); };
  ride.steps(5);
  ASSERT_EQ(trainCount(), 2u);

  ConfigurableJoint* coupling = rear.gameObject().addComponent<ConfigurableJoint>();
  coupling->connectedBody = lead.body();
  ride.steps(1);
  EXPECT_EQ(trainCount(), 1u) << "coupled";
  EXPECT_FALSE(rear.isLead());
  // Coupling pulls the rear car from 10 m behind to its set spacing within the one step.
  EXPECT_NEAR(lead.distanceAlongPiece() - rear.distanceAlongPiece(), rear.spacing, 1e-3f);

  coupling->setEnabled(false);
  ride.steps(1);
  EXPECT_EQ(trainCount(), 2u) << "disabled";
  coupling->setEnabled(true);
  ride.steps(1);
  EXPECT_EQ(trainCount(), 1u) << "enabled again";
  // The joint stays enabled and just its target changes, which has to split the train as well.
  coupling->connectedBody = nullptr;
  ride.steps(1);
  EXPECT_EQ(trainCount(), 2u) << "its target let go";
  coupling->connectedBody = lead.body();
  ride.steps(1);
  EXPECT_EQ(trainCount(), 1u) << "its target back";
  ride.world().destroy(*coupling);
  ride.steps(1);
  EXPECT_EQ(trainCount(), 2u) << "destroyed";
  EXPECT_TRUE(rear.isLead());
}

TEST(CartRelease, ReleasedCartKeepsItsVelocityFallsLandsAndRests) {
  Ride ride;
  ride.ground();
  TrackBuilder track(ride.world(), {0, 4, 0});
  track.straight("Bridge", 300.0f);
  track.setSpeeds(36.0f, 5000.0f, 36.0f, 5000.0f);
  RailCart& car = ride.cart("Cart1", &track.first(), 10.0f);
  car.gameObject().addComponent<EntryWitness>();
  ride.seconds(2.0);
  ASSERT_NEAR(car.speed, 36.0f, 0.01f);

  // The game's crash handling: let go, heavy, upright.
  car.setEnabled(false);
  Rigidbody& body = *car.body();
  // Mass and constraints are changed after the release and before the next step, as the crash code
  // does, so the first free step already uses them.
  body.mass = 100.0f;
  body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  const float releasedAt = car.transform().position().z;
  ride.steps(1);
  EXPECT_EQ(body.motion(), BodyMotion::Dynamic);
  // 36 km/h is 10 m/s. Releasing the car must hand over its rail speed and not start it from rest.
  EXPECT_NEAR(body.velocity.z, 10.0f, 0.05f) << "it carries on";

  float largestTilt = 0.0f;
  for (int i = 0; i < 400; ++i) {
    ride.steps(1);
    // An upright car has an up vector with y = 1, so this measures the tilt. The largest value is
    // kept because a wobble that settles again would not show at the end.
    largestTilt = std::max(largestTilt, 1.0f - car.transform().up().y);
  }
  // One entry for the whole landing, though the car goes on touching the ground for many steps.
  EXPECT_EQ(ride.count("Cart1 collision Ground"), 1);
  EXPECT_NEAR(car.transform().position().y, 0.6f, 0.03f) << "resting on its bottom";
  // Falling from 4 m to its resting height of 0.6 m takes about 0.83 s, and at 10 m/s that carries
  // the car some 8.3 m before it touches down.
  EXPECT_GT(car.transform().position().z, releasedAt + 8.0f) << "thrown forward";
  EXPECT_LT(glm::length(body.velocity), 0.01f);
  EXPECT_TRUE(body.isSleeping());
  EXPECT_LT(largestTilt, 1e-4f) << "rotation about X and Z frozen";
  EXPECT_EQ(car.pieceName(), "Bridge") << "it still knows where it left the rails";
}

TEST(CartRelease, KinematicBodyHoldsTheTrainUntilItIsLetGo) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 500.0f);
  track.setSpeeds(36.0f, 2000.0f, 36.0f, 2000.0f);
  RailCart& lead = ride.cart("Cart1", &track.first(), 20.0f);
  RailCart& rear = ride.coupled("Cart2", lead);
  // The held car is the rear one, so this also shows that one kinematic body stops the whole
  // train, its lead included.
  rear.body()->isKinematic = true;  // the level's freezer holds the car
  ride.seconds(2.0);
  EXPECT_EQ(lead.speed, 0.0f);
  EXPECT_NEAR(lead.distanceAlongPiece(), 20.0f, 1e-4f);
  rear.body()->isKinematic = false;
  ride.seconds(3.0);
  // Reaching 10 m/s within 3 s takes more than 3.3 m/s^2. 2000 N gives 4 m/s^2 to each 500 kg car,
  // but would give 2 if it were shared by both.
  EXPECT_NEAR(lead.speed, 36.0f, 0.01f);
}

// A circuit with a trigger volume across its first straight, a cart carrying
// a passenger as a child.
struct Circuit {
  RailCart* cart = nullptr;
  GameObject* passenger = nullptr;
  GameObject* volume = nullptr;

  explicit Circuit(Ride& ride) {
    TrackBuilder track(ride.world(), {0, 0, 0});
    buildOval(track, 20.0f, 36.0f);
    cart = &ride.cart("Cart1", &track.first(), 2.0f);
    cart->gameObject().addComponent<EntryWitness>();
    // Being a child of the cart, the passenger is carried along by it; the body below is kinematic
    // and frozen, so physics doesn't move it separately.
    passenger = &ride.world().createObject("Passenger", &cart->gameObject());
    passenger->transform().setLocalPosition({0, 0.3f, 0});
    Rigidbody* body = passenger->addComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    CapsuleCollider* capsule = passenger->addComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.6f;
    passenger->addComponent<EntryWitness>();
    // The volume spans z from 9 to 11 on the first straight, ahead of the cart's start at 2 m, so
    // the cart is outside it at first.
    volume = &ride.volume("exitedAnimOnUpwards", {0, 0, 10}, {4, 4, 2});
    volume->addComponent<EntryWitness>();
  }
};

TEST(Entries, CartAndItsPassengerEachEnterATriggerVolumeOncePerPass) {
  Ride ride;
  Circuit circuit(ride);
  // Getting up to 10 m/s costs about 5 m, so the cart ends near 2 + 205 = 207 m. That is just past
  // two laps of 102.8 m and short of a third pass.
  ride.seconds(21.0);  // two passes of the volume
  EXPECT_EQ(ride.count("Cart1 trigger exitedAnimOnUpwards"), 2);
  EXPECT_EQ(ride.count("Passenger trigger exitedAnimOnUpwards"), 2);
  EXPECT_EQ(ride.count("exitedAnimOnUpwards trigger Cart1"), 2);
  EXPECT_EQ(ride.count("exitedAnimOnUpwards trigger Passenger"), 2);
  EXPECT_EQ(ride.count("Cart1 collision Passenger"), 0) << "riders don't hit their cart";
  EXPECT_EQ(ride.count("Cart1 trigger Passenger"), 0);
}

TEST(Entries, PassengerWalkingIntoASeatVolumeOfItsCartEntersItOnce) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Station", 50.0f);
  // No drive, and a brake with a target of 0, so the cart stands still in the station.
  track.setSpeeds(0.0f, 0.0f, 0.0f, 5000.0f);
  RailCart& cart = ride.cart("Cart1", &track.first(), 10.0f);
  cart.gameObject().addComponent<EntryWitness>();
  GameObject& seat = ride.world().createObject("seat1", &cart.gameObject());
  seat.transform().setLocalPosition({0, 0.5f, -0.6f});
  BoxCollider* seatBox = seat.addComponent<BoxCollider>();
  seatBox->isTrigger = true;
  seatBox->size = glm::vec3(0.8f);
  seat.addComponent<EntryWitness>();
  // Lets the cart settle with its seat before the passenger exists, so a false entry between cart
  // and seat would already be logged.
  ride.steps(2);

  GameObject& passenger = ride.world().createObject("Passenger");
  passenger.transform().setPosition(cart.transform().position() + glm::vec3(3, 0.5f, 0));
  passenger.addComponent<Rigidbody>()->isKinematic = true;
  passenger.addComponent<CapsuleCollider>()->height = 1.2f;
  passenger.addComponent<EntryWitness>();
  // Done before the walk begins, so that the passenger already belongs to the cart when their
  // shapes meet and no collision is reported.
  passenger.setParent(&cart.gameObject());  // boarding: it now moves with the cart
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 seatAt = seat.transform().position();
    // The seat is about 3.06 m away and each step covers 0.05 m, so the passenger arrives after
    // some 62 steps. The rest are spent inside the volume, where no second entry may follow.
    passenger.transform().setPosition(moveTowards(passenger.transform().position(), seatAt, 0.05f));
    ride.steps(1);
  }
  EXPECT_EQ(ride.count("Passenger trigger seat1"), 1);
  EXPECT_EQ(ride.count("seat1 trigger Passenger"), 1);
  EXPECT_EQ(ride.count("Cart1 trigger Passenger"), 1) << "the seat is part of the cart";
  EXPECT_EQ(ride.count("Cart1 trigger seat1"), 0) << "a cart doesn't enter its own seats";
  EXPECT_EQ(ride.count("Passenger collision Cart1"), 0);
}

TEST(Entries, CartsOnCrossingTracksCollideAndEachNamesTheOther) {
  Ride ride;
  TrackBuilder northSouth(ride.world(), {0, 0, -30});
  northSouth.straight("NorthSouth", 80.0f);
  northSouth.setSpeeds(36.0f, 5000.0f, 36.0f, 5000.0f);
  // Both tracks start 30 m before the origin, where they cross. The carts have the same drive, so
  // they get there together.
  TrackBuilder eastWest(ride.world(), {-30, 0, 0}, 90.0f);
  eastWest.straight("EastWest", 80.0f);
  eastWest.setSpeeds(36.0f, 5000.0f, 36.0f, 5000.0f);
  RailCart& player = ride.cart("Cart1", &northSouth.first());
  RailCart& other = ride.cart("AiCart", &eastWest.first());
  player.gameObject().addComponent<EntryWitness>();
  other.gameObject().addComponent<EntryWitness>();
  ride.seconds(6.0);
  EXPECT_EQ(ride.count("Cart1 collision AiCart"), 1);
  EXPECT_EQ(ride.count("AiCart collision Cart1"), 1);
  EXPECT_EQ(player.pieceName(), "NorthSouth") << "both stay on their rails";
  // After 6 s, less about 5 m for getting up to speed, the cart has covered 55 m and stands near x
  // = 25. It went through the crossing and was not stopped by the hit.
  EXPECT_GT(other.transform().position().x, 20.0f);
}

TEST(Readouts, ScriptsReadEachCartsPieceDistanceSpeedAndCouplingForces) {
  Ride ride;
  TrackBuilder builder(ride.world(), {0, 0, 0});
  CurveTrain train(ride, builder, ConfigurableJoint::kUnbreakable, ConfigurableJoint::kUnbreakable);
  builder.setSpeeds(20.0f, 3000.0f, 20.0f, 3000.0f);
  ride.seconds(5.0);
  const ClassInfo& info = train.rear->classInfo();
  const auto read = [&](const char* name) {
    const FieldInfo* field = info.field(name);
    // A field that isn't registered reads as "missing", so the comparison fails with a clear
    // message and no null pointer is followed.
    return field ? field->get(train.rear).toString() : std::string("missing");
  };
  // A string field prints inside quotes, while the reference in currentPiece further down prints
  // as the bare piece name.
  EXPECT_EQ(read("pieceName"), "\"" + train.rear->pieceName() + "\"");
  EXPECT_EQ(read("distance"), formatNumber(train.rear->distanceAlongPiece()));
  EXPECT_EQ(read("speed"), formatNumber(train.rear->speed));
  EXPECT_EQ(read("frontCouplingForce"), formatNumber(train.rear->frontCouplingForce()));
  EXPECT_EQ(read("currentPiece"), train.rear->pieceName());
  EXPECT_GT(train.rear->frontCouplingForce(), 1000.0f);
  // No car is coupled behind this one, so its rear readout has to be exactly zero.
  EXPECT_EQ(train.rear->rearCouplingForce(), 0.0f);

  const ClassInfo& piece = builder.first().classInfo();
  for (const char* name : {"nextPiece", "accelerationTargetSpeed", "accelerationForce",
                           "brakeTargetSpeed", "brakeForce"}) {
    EXPECT_TRUE(piece.field(name)) << name;
  }
}

TEST(SceneErrors, CartOnNoTrackSaysSoOnceAndStandsStill) {
  Ride ride;
  TrackBuilder track(ride.world(), {0, 0, 0});
  track.straight("Long", 200.0f);
  track.setSpeeds(36.0f, 5000.0f, 36.0f, 5000.0f);
  RailCart& lost = ride.cart("Lost", nullptr);
  lost.transform().setPosition({5, 5, 5});
  RailCart& fine = ride.cart("Cart1", &track.first());
  ride.seconds(1.0);
  // A second is 50 steps, yet the whole list holds one line, so the message isn't repeated each
  // step. The other cart must still run normally.
  EXPECT_EQ(ride.errors(), std::vector<std::string>{
                               "RailCart on 'Lost': missing startPiece (it stands on no track)"});
  EXPECT_EQ(lost.transform().position(), glm::vec3(5, 5, 5));
  EXPECT_GT(fine.speed, 30.0f);

  // A destroyed piece under a train is reported, not followed.
  ride.world().destroy(track.first().gameObject());
  ride.seconds(0.5);
  // Half a second of steps after the piece is gone adds a single line to the earlier one.
  EXPECT_EQ(ride.errors().size(), 2u);
}

// A whole ride: a train round a circuit with a switch, trigger volumes, a
// passenger thrown out and a car let go onto the ground.
std::vector<float> rideTrace() {
  Ride ride;
  ride.ground(-2.0f);
  Circuit circuit(ride);
  RailCart& second = ride.coupled("Cart2", *circuit.cart);
  RailCart& third = ride.coupled("Cart3", second);
  std::vector<float> trace;
  for (int i = 0; i < 600; ++i) {
    // Six seconds in, everything is let go before the step is taken, so the second half of the
    // trace covers free bodies and the first half covers riding on rails.
    if (i == 300) {
      Rigidbody* thrown = circuit.passenger->getComponent<Rigidbody>();
      // Undoes what Circuit set up for a seated passenger. Without this the body would stay
      // kinematic and frozen and would not fall.
      thrown->isKinematic = false;
      thrown->useGravity = true;
      thrown->constraints = RigidbodyConstraints::None;
      circuit.passenger->setParent(nullptr);
      third.setEnabled(false);
      // The car is let go first, so the blast acts on a body that the rails no longer drive.
      third.body()->addExplosionForce(5000.0f, second.transform().position(), 20.0f, 20.0f);
    }
    ride.steps(1);
    for (GameObject* object : {&circuit.cart->gameObject(), &second.gameObject(),
                               &third.gameObject(), circuit.passenger}) {
      const glm::vec3 p = object->transform().position();
      const glm::quat q = object->transform().rotation();
      // Seven numbers for each of four objects and the log count below make 29 values a step,
      // 17400 for the ride.
      trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    // The number of log lines shows a difference in events even in a step where all positions
    // agree.
    trace.push_back(static_cast<float>(ride.log().lines().size()));
  }
  return trace;
}

TEST(Determinism, SameRideGivesTheSameMotionStepForStep) {
  // Each call builds its own Ride, so a difference would come from state kept outside it or from
  // an order that isn't fixed.
  const std::vector<float> first = rideTrace();
  const std::vector<float> second = rideTrace();
  ASSERT_EQ(first.size(), second.size());
  // Compares the bits with no tolerance, so even 0 and -0 count as different. The size check above
  // must stop the test first, or this could read past the shorter trace.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace cc::ridetest
