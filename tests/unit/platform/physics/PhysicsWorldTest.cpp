// The rigid-body world on its own: falling and resting, trigger and collision
// entries for every kind of pair the rides produce, groups, forces, joints,
// stale handles and determinism.
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace cc {
namespace {

// Builds a box setup and leaves the fields it doesn't set at their defaults, so tests change mass,
// gravity, trigger or groups on the result before adding it. With the default half extents the box
// is a 1 m cube, which is why a crate resting on the ground has its centre at y = 0.5.
BodySetup box(BodyMotion motion, glm::vec3 position, glm::vec3 halfExtents = glm::vec3(0.5f)) {
  BodySetup setup;
  setup.shape.kind = ShapeKind::Box;
  setup.shape.halfExtents = halfExtents;
  setup.motion = motion;
  setup.pose.position = position;
  return setup;
}

// The plane keeps the default pose and motion. The resting heights expected in the tests rely on
// its surface lying at y = 0.
BodySetup ground() {
  BodySetup setup;
  setup.shape.kind = ShapeKind::Plane;
  return setup;
}

// A step lasts 0.02 s, as the velocity checks further down show (0.5 m in one step is 25 m/s), so
// 50 steps make one second. The entry lists hold just the latest step's entries, so a test that
// counts entries has to loop over step() itself and read them each time.
void run(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.step();
}

// Accepts the two ids in either order, so tests don't depend on which body the world puts first.
// It counts instead of returning a bool, so a pair listed twice within one step makes the test
// fail too.
int countPairs(const std::vector<BodyPair>& pairs, BodyId a, BodyId b) {
  int count = 0;
  for (const BodyPair& pair : pairs) {
    if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) ++count;
  }
  return count;
}

TEST(PhysicsWorldFalling, DroppedBoxLandsOnTheGroundAndRests) {
  PhysicsWorld world;
  const BodyId floor = world.add(ground());
  const BodyId crate = world.add(box(BodyMotion::Dynamic, {0, 5, 0}));
  world.setVelocity(crate, {3, 0, 0});

  int landings = 0;
  // 400 steps are 8 s. The 4.5 m drop takes about one second under earth gravity, which leaves the
  // rest for sliding to a halt and falling asleep. Adding up over the whole run also catches a
  // second entry from a bounce or from contact that merely continues.
  for (int i = 0; i < 400; ++i) {
    world.step();
    landings += countPairs(world.collisionsEntered(), floor, crate);
  }
  EXPECT_EQ(landings, 1);
  EXPECT_NEAR(world.pose(crate).position.y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(world.velocity(crate)), 0.01f);
  EXPECT_TRUE(world.isSleeping(crate));
  EXPECT_GT(world.pose(crate).position.x, 0.5f) << "it kept its sideways velocity in the air";
}

TEST(PhysicsWorldFalling, GravityOffOrFrozenAxisHoldsTheBodyUp) {
  PhysicsWorld world;
  world.add(ground());
  BodySetup floating = box(BodyMotion::Dynamic, {0, 5, 0});
  floating.useGravity = false;
  const BodyId weightless = world.add(floating);
  BodySetup pinned = box(BodyMotion::Dynamic, {5, 5, 0});
  // A zero factor on y stops vertical motion while x and z stay free. Gravity itself is still on
  // for this body, unlike the weightless one.
  pinned.linearFactor = {1, 0, 1};
  const BodyId frozen = world.add(pinned);
  // The control: it shows that one second is long enough to fall more than 4 m, so the two bodies
  // that stayed at 5 were really held.
  const BodyId falling = world.add(box(BodyMotion::Dynamic, {10, 5, 0}));
  run(world, 50);
  EXPECT_FLOAT_EQ(world.pose(weightless).position.y, 5.0f);
  EXPECT_FLOAT_EQ(world.pose(frozen).position.y, 5.0f);
  EXPECT_LT(world.pose(falling).position.y, 1.0f);

  // The body has been motionless for a second by now, so switching gravity on has to set it moving
  // again, whether or not it has been put to sleep.
  world.setUseGravity(weightless, true);
  run(world, 100);
  EXPECT_NEAR(world.pose(weightless).position.y, 0.5f, 0.05f);
}

// Moves `mover` along +X through a unit box at the origin, one 0.1 m move per
// step, out the far side and back in again.
struct Pass {
  const char* name;
  BodyMotion moverMotion;
  BodyMotion volumeMotion;
  bool volumeIsTrigger;
  // Picks which of the two lists must contain the entry; the other one has to stay empty for the
  // pair.
  bool expectTrigger;
};

// Carries the parameter and nothing else. The plain TESTs of the same name below don't use this
// class, and don't clash with it because the parameterised tests run under the "Pairs/" prefix.
class PhysicsWorldEntries : public ::testing::TestWithParam<Pass> {};

TEST_P(PhysicsWorldEntries, EachEntryIsReportedOnceWithItsKind) {
  const Pass& pass = GetParam();
  PhysicsWorld world;
  BodySetup volumeSetup = box(pass.volumeMotion, {0, 0, 0});
  volumeSetup.isTrigger = pass.volumeIsTrigger;
  volumeSetup.useGravity = false;
  const BodyId volume = world.add(volumeSetup);
  // With half extents of 0.25 against 0.5, the two overlap while the mover's x is between -0.75
  // and 0.75. It starts well clear at -3 and spends about 15 steps inside on each pass, so an
  // entry repeated during the overlap would show in the counts.
  BodySetup moverSetup = box(pass.moverMotion, {-3, 0, 0}, glm::vec3(0.25f));
  moverSetup.useGravity = false;
  const BodyId mover = world.add(moverSetup);

  int triggers = 0;
  int collisions = 0;
  const auto travel = [&](float from, float to) {
    const float stride = from < to ? 0.1f : -0.1f;
    // Repeated adding of 0.1 gathers rounding error, so the last x may fall slightly short of
    // `to`. That does no harm, since both ends of the trip lie more than 2 m outside the volume.
    for (float x = from; (stride > 0) ? x <= to : x >= to; x += stride) {
      // glm's quaternion takes w first, so {1, 0, 0, 0} means no rotation here and in the other
      // moves.
      world.moveTo(mover, {{x, 0, 0}, {1, 0, 0, 0}});
      world.step();
      triggers += countPairs(world.triggersEntered(), mover, volume);
      collisions += countPairs(world.collisionsEntered(), mover, volume);
    }
  };
  travel(-3.0f, 3.0f);
  const int expected = 1;
  EXPECT_EQ(pass.expectTrigger ? triggers : collisions, expected) << "first pass";
  EXPECT_EQ(pass.expectTrigger ? collisions : triggers, 0);
  // The counters keep running from the first pass, so the 2 expected below is the total for both
  // directions.
  travel(3.0f, -3.0f);
  EXPECT_EQ(pass.expectTrigger ? triggers : collisions, 2) << "entering again counts again";
}

// None of these pairs has a dynamic body, so nothing can be pushed apart, yet the overlap still
// has to be reported, as a trigger or a collision depending on the volume's flag.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsWorldEntries,
    ::testing::Values(
        Pass{"KinematicIntoStaticTrigger", BodyMotion::Kinematic, BodyMotion::Static, true, true},
        Pass{"KinematicIntoKinematicTrigger", BodyMotion::Kinematic, BodyMotion::Kinematic, true,
             true},
        Pass{"KinematicIntoKinematicSolid", BodyMotion::Kinematic, BodyMotion::Kinematic, false,
             false},
        Pass{"KinematicIntoStaticSolid", BodyMotion::Kinematic, BodyMotion::Static, false, false}),
    test::CaseName());

TEST(PhysicsWorldEntries, DynamicBodyFallsThroughATriggerAndOntoTheGround) {
  PhysicsWorld world;
  const BodyId floor = world.add(ground());
  // The volume spans y = 1.5 to 2.5, right in the path from 6 down to the ground. If it acted as a
  // solid, the small box would come to rest on it at 2.7 instead of 0.2.
  BodySetup volumeSetup = box(BodyMotion::Static, {0, 2, 0});
  volumeSetup.isTrigger = true;
  const BodyId volume = world.add(volumeSetup);
  const BodyId ball = world.add(box(BodyMotion::Dynamic, {0, 6, 0}, glm::vec3(0.2f)));
  int triggers = 0;
  int landings = 0;
  for (int i = 0; i < 200; ++i) {
    world.step();
    triggers += countPairs(world.triggersEntered(), ball, volume);
    landings += countPairs(world.collisionsEntered(), ball, floor);
  }
  EXPECT_EQ(triggers, 1);
  EXPECT_EQ(landings, 1);
  EXPECT_NEAR(world.pose(ball).position.y, 0.2f, 0.02f) << "the trigger didn't hold it up";
}

TEST(PhysicsWorldEntries, StaticBodiesNeverMeetEachOther) {
  PhysicsWorld world;
  world.add(ground());
  BodySetup volumeSetup = box(BodyMotion::Static, {0, 0, 0});
  volumeSetup.isTrigger = true;
  world.add(volumeSetup);
  world.add(box(BodyMotion::Static, {0.2f, 0, 0}));
  world.add(box(BodyMotion::Kinematic, {0, -0.2f, 0}));  // rails dipping under the ground
  run(world, 3);
  EXPECT_TRUE(world.triggersEntered().empty());
  EXPECT_TRUE(world.collisionsEntered().empty());
}

TEST(PhysicsWorldEntries, GroupsDecideWhichPairsMeet) {
  struct Case {
    // Zero means no group. Bodies sharing a rigid group don't meet at all, not even as triggers.
    // Bodies sharing just the assembly don't collide, but a trigger among them still reports: 8/7
    // against 7/7 gives nothing, while 8/7 against the trigger 9/7 gives an entry.
    uint64_t groupA, assemblyA;
    bool triggerA;
    uint64_t groupB, assemblyB;
    bool triggerB;
    bool meet;
  };
  const Case cases[] = {
      {0, 0, false, 0, 0, false, true},   // strangers collide
      {7, 7, false, 7, 7, true, false},   // a cart and a seat volume it carries
      {8, 7, false, 7, 7, false, false},  // a passenger and the cart it rides in
      {8, 7, false, 9, 7, true, true},    // a passenger and a seat volume of its cart
      {8, 8, false, 7, 7, false, true},   // a passenger thrown out of the cart
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    BodySetup a = box(BodyMotion::Kinematic, {0, 0, 0});
    a.rigidGroup = c.groupA;
    a.assembly = c.assemblyA;
    a.isTrigger = c.triggerA;
    // Unit boxes 0.3 m apart overlap from the start, so a single step is enough to see whether
    // they meet. Both are kinematic, so neither moves the other.
    BodySetup b = box(BodyMotion::Kinematic, {0.3f, 0, 0});
    b.rigidGroup = c.groupB;
    b.assembly = c.assemblyB;
    b.isTrigger = c.triggerB;
    world.add(a);
    world.add(b);
    world.step();
    // Both kinds are added together: this test asks whether the pair meets, not how it is
    // reported.
    const size_t entries = world.triggersEntered().size() + world.collisionsEntered().size();
    EXPECT_EQ(entries, c.meet ? 1u : 0u)
        << c.groupA << "/" << c.assemblyA << " vs " << c.groupB << "/" << c.assemblyB;
  }
}

// A box let fall onto a static block comes to rest on it only where the
// layers meet; the ground catches everything that falls through.
TEST(PhysicsWorldLayers, LayersDecideWhatAFallingBodyLandsOn) {
  using L = CollisionLayer;
  struct Case {
    L falling;
    L block;
    bool landsOnBlock;
  };
  const Case cases[] = {
      {L::Everyday, L::Everyday, true},       // a crate on scenery
      {L::Everyday, L::WreckScenery, false},  // a car on the rails passes a support
      {L::Wreck, L::WreckScenery, true},      // a wreck hits it
      {L::Wreck, L::Everyday, true},          // and everything else as before
      {L::Debris, L::WreckScenery, true},     // debris bounces off a support
      {L::Debris, L::Everyday, false},        // but never pushes the ride's bodies
      {L::Debris, L::Debris, true},           // and piles up on other debris
      {L::Debris, L::Wreck, false},           // nor the wrecks
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    world.add(ground());
    // The block's top is at y = 2, so a unit box comes to rest at 2.5 if it lands there. If the
    // layers ignore each other it sinks through the block and rests on the ground at 0.5, inside
    // it.
    BodySetup block = box(BodyMotion::Static, {0, 1, 0}, {1, 1, 1});
    block.layer = c.block;
    if (c.block == L::Wreck || c.block == L::Debris) block.motion = BodyMotion::Kinematic;
    const BodyId blockId = world.add(block);
    BodySetup falling = box(BodyMotion::Dynamic, {0, 4, 0});
    falling.layer = c.falling;
    const BodyId body = world.add(falling);
    size_t entries = 0;
    // Three seconds are ample for either drop, 1.5 m to the block or 3.5 m to the ground, and for
    // settling afterwards.
    for (int i = 0; i < 150; ++i) {
      world.step();
      entries += static_cast<size_t>(countPairs(world.collisionsEntered(), blockId, body));
    }
    EXPECT_NEAR(world.pose(body).position.y, c.landsOnBlock ? 2.5f : 0.5f, 0.05f)
        << static_cast<int>(c.falling) << " onto " << static_cast<int>(c.block);
    // What wreck scenery and debris touch is never reported.
    const bool reported = c.landsOnBlock && c.falling != L::Debris && c.block != L::WreckScenery;
    // Summed over the whole run, so a landing that is reported again while the box rests would
    // fail as well. Debris as the block needs no term of its own, because the one row where
    // something lands on it has debris falling too.
    EXPECT_EQ(entries, reported ? 1u : 0u)
        << static_cast<int>(c.falling) << " onto " << static_cast<int>(c.block);
  }
}

// Until a wreck or debris is there, wreck scenery stays out of the way
// entirely; it stands in the way of the first one to come.
TEST(PhysicsWorldLayers, WreckSceneryWaitsForTheFirstWreck) {
  PhysicsWorld world;
  world.add(ground());
  BodySetup column = box(BodyMotion::Static, {0, 1, 0}, {1, 1, 1});
  column.layer = CollisionLayer::WreckScenery;
  world.add(column);
  const BodyId car = world.add(box(BodyMotion::Dynamic, {0, 4, 0}));
  // In these 0.2 s the car drops about 0.2 m, so it is still in the air above the column's top at
  // y = 2 when its layer changes.
  run(world, 10);
  // The change is made on a body already in the world and in motion, and it has to take effect
  // before the car gets to the column. Otherwise the car would end up at 0.5 on the ground.
  world.setLayer(car, CollisionLayer::Wreck);
  run(world, 150);
  EXPECT_NEAR(world.pose(car).position.y, 2.5f, 0.05f);
  EXPECT_EQ(world.layer(car), CollisionLayer::Wreck);
}

TEST(PhysicsWorldEntries, ChangingGroupsOfTouchingBodiesDoesNotReportANewEntry) {
  PhysicsWorld world;
  BodySetup seat = box(BodyMotion::Kinematic, {0, 0, 0});
  seat.isTrigger = true;
  const BodyId seatId = world.add(seat);
  const BodyId rider = world.add(box(BodyMotion::Kinematic, {0.2f, 0, 0}));
  world.step();
  // An ASSERT, because the empty list expected at the end proves nothing unless the overlap was
  // reported here first.
  ASSERT_EQ(world.triggersEntered().size(), 1u);
  // These calls change the rider's filtering and the way it is simulated while it sits in the
  // volume. The world must treat the overlap as the same one that began in the first step, not as
  // left and entered anew.
  world.setGroups(rider, 3, 3);
  world.setMotion(rider, BodyMotion::Dynamic);
  world.setUseGravity(rider, false);
  world.step();
  EXPECT_TRUE(world.triggersEntered().empty());
  (void)seatId;
}

TEST(PhysicsWorldMotion, KinematicBodyTakesItsVelocityFromItsMovesButNotFromATeleport) {
  PhysicsWorld world;
  const BodyId cart = world.add(box(BodyMotion::Kinematic, {0, 0, 0}));
  world.moveTo(cart, {{0.5f, 0, 0}, {1, 0, 0, 0}});
  world.step();
  // 0.5 m in a step of 0.02 s is 25 m/s.
  EXPECT_NEAR(world.velocity(cart).x, 25.0f, 1e-3f);
  // Taken as a move, this jump of 99.5 m would give nearly 5000 m/s, and anything the cart touched
  // would feel it.
  world.teleport(cart, {{100, 0, 0}, {1, 0, 0, 0}});
  world.step();
  EXPECT_NEAR(glm::length(world.velocity(cart)), 0.0f, 1e-4f);
}

TEST(PhysicsWorldMotion, KinematicBodyThatStoodStillTakesItsVelocityFromItsNextMove) {
  PhysicsWorld world;
  const BodyId cart = world.add(box(BodyMotion::Kinematic, {0, 0, 0}));
  // The second round starts from a body that has just moved, so it also checks that the velocity
  // falls back to zero once the moves stop and returns with the next one.
  for (int round = 0; round < 2; ++round) {
    run(world, 5);
    EXPECT_NEAR(glm::length(world.velocity(cart)), 0.0f, 1e-4f) << "standing, round " << round;
    // The target is set relative to the current pose, so each round moves exactly 0.1 m, which
    // makes 5 m/s.
    const float x = world.pose(cart).position.x;
    world.moveTo(cart, {{x + 0.1f, 0, 0}, {1, 0, 0, 0}});
    world.step();
    EXPECT_NEAR(world.velocity(cart).x, 5.0f, 1e-3f) << "moving, round " << round;
  }
}

// A kinematic body 2 cm beside a static trigger volume, close enough for
// Bullet to look at the pair every step, both left standing, then one of them
// changed: the change counts from the next step, however long they stood.
constexpr float kBeside = 0.5f + 0.02f + 0.25f;
// `meet` is a plain function pointer, so the lambdas in the table must not capture anything; what
// they need comes in as arguments.
struct StandingCase {
  const char* name;
  // Brings the visitor and the unit volume at the origin together, or apart.
  void (*meet)(PhysicsWorld& world, BodyId visitor, BodyId volume, bool together);
};

// googletest finds this by argument-dependent lookup when it prints a parameter. Without it the
// raw bytes would be printed, including a function address that can differ from run to run.
void PrintTo(const StandingCase& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsWorldStanding : public ::testing::TestWithParam<StandingCase> {};

TEST_P(PhysicsWorldStanding, PairsThatStoodStillAreWorkedOutAgainOnceChanged) {
  const StandingCase& c = GetParam();
  PhysicsWorld world;
  BodySetup volumeSetup = box(BodyMotion::Static, {0, 0, 0});
  volumeSetup.isTrigger = true;
  const BodyId volume = world.add(volumeSetup);
  // The visitor's near face is at 0.77 - 0.25 = 0.52 and the volume's at 0.5, which leaves the 2
  // cm gap.
  BodySetup visitorSetup = box(BodyMotion::Kinematic, {kBeside, 0, 0}, glm::vec3(0.25f));
  visitorSetup.useGravity = false;
  const BodyId visitor = world.add(visitorSetup);

  int entries = 0;
  // Adds to the shared `entries` after every step, so the expectations below are running totals.
  const auto stand = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      world.step();
      entries += countPairs(world.triggersEntered(), visitor, volume);
    }
  };
  stand(10);
  EXPECT_EQ(entries, 0) << "close, but apart";
  c.meet(world, visitor, volume, true);
  // Exactly one step, so an entry that arrives late fails here even though the later, longer waits
  // would have picked it up.
  stand(1);
  EXPECT_EQ(entries, 1) << "entered in the step after they met";
  stand(10);
  // The overlap has to be seen to end while nothing else happens. If the pair were still taken as
  // touching, the next meeting would be no new entry and the total would stay at 1.
  c.meet(world, visitor, volume, false);
  stand(10);
  c.meet(world, visitor, volume, true);
  stand(10);
  EXPECT_EQ(entries, 2) << "left while standing in it, and entered again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsWorldStanding,
    ::testing::Values(
        StandingCase{"KinematicVisitorMoves",
                     [](PhysicsWorld& world, BodyId visitor, BodyId, bool together) {
                       // At 0.5 the visitor's near face is at 0.25, a quarter of a metre inside
                       // the volume.
                       world.moveTo(visitor, {{together ? 0.5f : kBeside, 0, 0}, {1, 0, 0, 0}});
                     }},
        StandingCase{"StaticVolumeMoves",
                     [](PhysicsWorld& world, BodyId, BodyId volume, bool together) {
                       // Here the body being moved is static. At 0.3 its face reaches 0.8, past
                       // the visitor's at 0.52.
                       world.moveTo(volume, {{together ? 0.3f : 0.0f, 0, 0}, {1, 0, 0, 0}});
                     }},
        StandingCase{"VolumeGrows",
                     [](PhysicsWorld& world, BodyId, BodyId volume, bool together) {
                       ShapeSetup shape;
                       shape.kind = ShapeKind::Box;
                       // Neither body moves in this case. The volume's face goes from 0.5 to 0.6
                       // and so passes the visitor's at 0.52.
                       shape.halfExtents = glm::vec3(together ? 0.6f : 0.5f);
                       world.setShape(volume, shape);
                     }}),
    test::CaseName());

TEST(PhysicsWorldMotion, KinematicCartPushesADynamicBoxAside) {
  PhysicsWorld world;
  BodySetup setup = box(BodyMotion::Dynamic, {0, 0, 0});
  setup.useGravity = false;
  const BodyId crate = world.add(setup);
  const BodyId cart = world.add(box(BodyMotion::Kinematic, {-2, 0, 0}));
  for (int i = 0; i < 30; ++i) {
    // The cart's front face meets the crate's at i = 10, when the cart is at -1. The last move, at
    // i = 29, ends at 0.9, which is the position checked below.
    world.moveTo(cart, {{-2.0f + 0.1f * static_cast<float>(i), 0, 0}, {1, 0, 0, 0}});
    world.step();
  }
  EXPECT_GT(world.pose(crate).position.x, 0.5f);
  EXPECT_NEAR(world.pose(cart).position.x, 0.9f, 1e-4f) << "the cart is not pushed back";
}

TEST(PhysicsWorldMotion, ShapeCentreOffsetsTheShapeButNotTheBody) {
  PhysicsWorld world;
  world.add(ground());
  BodySetup setup = box(BodyMotion::Dynamic, {0, 3, 0});
  // With half extents of 0.5 this puts the box between 0 and 1 m above the body's origin. The pose
  // keeps reporting the origin, so it rests at y = 0; with the offset ignored it would be 0.5.
  setup.shape.center = {0, 0.5f, 0};
  const BodyId crate = world.add(setup);
  run(world, 200);
  EXPECT_NEAR(world.pose(crate).position.y, 0.0f, 0.02f) << "the box's bottom is at the origin";
}

TEST(PhysicsWorldForces, ExplosionPushesBodiesAwayFromItsCentreWithFalloff) {
  PhysicsWorld world;
  const glm::vec3 centre{0, 0, 0};
  // Distances of 2, 4 and 6 m with a 20 m radius give speeds of 90, 80 and 70 m/s for an impulse
  // of 100. The expected speeds have no mass term, so they rely on a default mass of 1. The fourth
  // body lies outside the radius.
  const glm::vec3 places[] = {{2, 0, 0}, {-4, 0, 0}, {0, 0, 6}, {30, 0, 0}};
  std::vector<BodyId> bodies;
  for (const glm::vec3& place : places) {
    BodySetup setup = box(BodyMotion::Dynamic, place, glm::vec3(0.1f));
    setup.useGravity = false;
    bodies.push_back(world.add(setup));
  }
  for (BodyId body : bodies) {
    world.addExplosionForce(body, 100.0f, centre, 20.0f, 0.0f, ForceMode::Impulse);
  }
  world.step();
  // The last body is left out because it has no velocity, and normalising a zero vector gives no
  // usable direction.
  for (size_t i = 0; i < 3; ++i) {
    const glm::vec3 away = glm::normalize(places[i] - centre);
    const glm::vec3 v = world.velocity(bodies[i]);
    EXPECT_GT(glm::dot(glm::normalize(v), away), 0.999f) << i;
    EXPECT_NEAR(glm::length(v), 100.0f * (1.0f - glm::length(places[i]) / 20.0f), 0.01f) << i;
  }
  EXPECT_EQ(glm::length(world.velocity(bodies[3])), 0.0f) << "beyond the radius";
}

TEST(PhysicsWorldForces, UpwardsModifierThrowsBodiesUpAsWellAsOut) {
  PhysicsWorld world;
  BodySetup setup = box(BodyMotion::Dynamic, {5, 0, 0});
  setup.useGravity = false;
  const BodyId body = world.add(setup);
  // The lowered centre sets the direction alone. The strength is 10 * (1 - 5/20) = 7.5; measured
  // from the lowered centre, 7.07 m away, it would be about 6.5.
  world.addExplosionForce(body, 10.0f, {0, 0, 0}, 20.0f, 5.0f, ForceMode::VelocityChange);
  world.step();
  const glm::vec3 v = world.velocity(body);
  EXPECT_NEAR(v.x, v.y, 1e-3f) << "the centre counts as 5 m lower, so 45 degrees up";
  EXPECT_NEAR(glm::length(v), 7.5f, 1e-3f) << "falloff from the real centre, 5 of 20 m";
}

TEST(PhysicsWorldForces, ForceActsOverOneStepAndIgnoresNonDynamicBodies) {
  PhysicsWorld world;
  BodySetup setup = box(BodyMotion::Dynamic, {0, 0, 0});
  setup.useGravity = false;
  setup.mass = 2.0f;
  const BodyId crate = world.add(setup);
  const BodyId wall = world.add(box(BodyMotion::Kinematic, {10, 0, 0}));
  world.addForce(crate, {100, 0, 0});
  world.addForce(wall, {100, 0, 0});
  world.step();
  // Force over mass times the step: 100 / 2 * 0.02 = 1 m/s.
  EXPECT_NEAR(world.velocity(crate).x, 100.0f / 2.0f * 0.02f, 1e-4f);
  // No force is added before this step. If the first one were still acting, the speed would go up
  // to 2.
  world.step();
  EXPECT_NEAR(world.velocity(crate).x, 1.0f, 1e-4f) << "forces last one step";
  EXPECT_EQ(world.velocity(wall).x, 0.0f);
}

TEST(PhysicsWorldJoints, BallJointHoldsBelowItsLimitAndBreaksAboveIt) {
  for (const float pull : {50.0f, 5000.0f}) {
    PhysicsWorld world;
    BodySetup a = box(BodyMotion::Dynamic, {0, 0, 0});
    a.useGravity = false;
    BodySetup b = box(BodyMotion::Dynamic, {2, 0, 0});
    b.useGravity = false;
    const BodyId front = world.add(a);
    const BodyId rear = world.add(b);
    // The anchor is a world position halfway between the two boxes, and the last argument is the
    // force at which the joint breaks.
    const JointId joint = world.addBallJoint(front, rear, {1, 0, 0}, 500.0f);
    for (int i = 0; i < 20; ++i) {
      // Added anew before each step, because a force lasts for one step.
      world.addForce(rear, {pull, 0, 0});
      world.step();
    }
    const bool broken = world.isJointBroken(joint);
    // Both boxes have the same mass, so the joint passes on about half the pull: some 25 and 2500
    // against the limit of 500. Comparing the pull itself works because both values are far from
    // the limit; a pull of 800 would load the joint with only about 400.
    EXPECT_EQ(broken, pull > 500.0f) << pull;
    const float gap = world.pose(rear).position.x - world.pose(front).position.x;
    if (!broken) {
      EXPECT_NEAR(gap, 2.0f, 0.05f);
    }
  }
}

TEST(PhysicsWorldHandles, RemovedBodiesAndJointsAreForgottenSafely) {
  PhysicsWorld world;
  const BodyId a = world.add(box(BodyMotion::Dynamic, {0, 0, 0}));
  const BodyId b = world.add(box(BodyMotion::Dynamic, {2, 0, 0}));
  const JointId joint = world.addBallJoint(a, b, {1, 0, 0}, 10.0f);
  world.remove(a);
  EXPECT_FALSE(world.contains(a));
  EXPECT_FALSE(world.containsJoint(joint)) << "a joint goes with its body";
  // Calls with a stale handle must do nothing, and reading through one gives zero.
  world.setMass(a, 5.0f);
  world.moveTo(a, {});
  world.addForce(a, {1, 1, 1});
  EXPECT_EQ(world.velocity(a), glm::vec3(0.0f));
  const BodyId c = world.add(box(BodyMotion::Dynamic, {0, 0, 0}));
  // Since slots are reused, the slot number can't be all that identifies a body: `a` and `c` share
  // it, yet just `c` may be found.
  EXPECT_EQ(c.slot, a.slot) << "the slot is reused";
  EXPECT_FALSE(world.contains(a)) << "but the old handle stays stale";
  EXPECT_EQ(world.bodyCount(), 2u);
  // The world must still step after the removal and the stale calls, with the joint's other body
  // `b` still in it.
  world.step();
}

// A pile of boxes tumbling onto the ground with a kinematic pusher: every
// pose must come out bit for bit the same in a second world.
std::vector<float> tumble() {
  PhysicsWorld world;
  world.add(ground());
  std::vector<BodyId> crates;
  for (int i = 0; i < 8; ++i) {
    // The crates start 1.1 m apart in height, leaving gaps of 0.1 m, so none overlap at first. The
    // sideways shift of 0, 0.3 or 0.6 m makes the stack uneven, so contacts happen off centre.
    BodySetup setup = box(BodyMotion::Dynamic, {0.3f * static_cast<float>(i % 3),
                                                1.0f + 1.1f * static_cast<float>(i), 0.0f});
    crates.push_back(world.add(setup));
  }
  const BodyId pusher = world.add(box(BodyMotion::Kinematic, {-5, 0.5f, 0}));
  std::vector<float> trace;
  for (int step = 0; step < 300; ++step) {
    // The pusher moves at 1.5 m/s from x = -5 to almost 4, which takes it right through where the
    // crates come down.
    world.moveTo(pusher, {{-5.0f + 0.03f * static_cast<float>(step), 0.5f, 0}, {1, 0, 0, 0}});
    if (step == 100) world.addExplosionForce(crates[3], 400.0f, {0, 0, 0}, 20.0f, 1.0f);
    world.step();
    for (BodyId crate : crates) {
      const Pose pose = world.pose(crate);
      // Five floats per crate and step, 12000 in all. Keeping every step, not just the final
      // poses, also catches runs that differ for a while and end up alike.
      trace.insert(trace.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                                 pose.rotation.w});
    }
  }
  return trace;
}

TEST(PhysicsWorldDeterminism, SameInputsGiveTheSameMotionStepForStep) {
  const std::vector<float> first = tumble();
  const std::vector<float> second = tumble();
  // Must hold before the memcmp, which reads first.size() floats from both vectors.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different, and no
  // tolerance hides a small drift.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace cc
