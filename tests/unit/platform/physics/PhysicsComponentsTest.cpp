// Rigid bodies, colliders, joints and the ground as components: what their
// fields do, who is told about entries and with which object, passengers
// carried and thrown, taps, and callbacks that tear the scene apart.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Ground.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// One frame of this length is one physics step of 0.02 s, so 50 steps make a second.
constexpr double kStep = Time::kFixedDeltaTime;

// Logs "<object> trigger <other>", "<object> collision <other>" and
// "<object> tap"; can be told to destroy the other object when it meets it.
class Witness : public Component {
  CC_COMPONENT(Witness)
 public:
  void onTriggerEnter(GameObject& other) override {
    log().info(gameObject().name() + " trigger " + other.name());
    // The name is logged first, because other is given up for destruction here, in the middle of
    // the callback.
    if (destroysWhatItMeets) world().destroy(other);
  }
  void onCollisionEnter(GameObject& other) override {
    log().info(gameObject().name() + " collision " + other.name());
    if (destroysWhatItMeets) world().destroy(other);
  }
  void onTap() override { log().info(gameObject().name() + " tap"); }
  bool destroysWhatItMeets = false;
};

// An empty world, played one physics step at a time.
class Scene : public test::WorldHarness {
 public:
  Scene() { makeWorld(); }

  void steps(int count) { frames(count, kStep); }

  GameObject& ground() {
    GameObject& object = world().createObject("Ground");
    object.addComponent<Ground>();
    return object;
  }
  // With body false the object gets a collider but no Rigidbody, which makes it a fixed part of
  // the scene. The Witness is there in either case, so both sides of a meeting can be found in the
  // log.
  GameObject& box(const std::string& name, const glm::vec3& position, bool body = true,
                  bool trigger = false) {
    GameObject& object = world().createObject(name);
    object.transform().setPosition(position);
    if (body) object.addComponent<Rigidbody>();
    BoxCollider* collider = object.addComponent<BoxCollider>();
    collider->isTrigger = trigger;
    object.addComponent<Witness>();
    return object;
  }
  // Only for objects that have a Rigidbody: the pointer is dereferenced without a check.
  static Rigidbody& bodyOf(GameObject& object) { return *object.getComponent<Rigidbody>(); }
};

TEST(RigidbodyFields, BodyFallsOntoTheGroundAndComesToRest) {
  Scene scene;
  scene.ground();
  GameObject& ball = scene.world().createObject("Ball");
  ball.transform().setPosition({0, 3, 0});
  Rigidbody& body = *ball.addComponent<Rigidbody>();
  ball.addComponent<SphereCollider>()->radius = 0.25f;
  // After 0.2 s of free fall the speed is about 9.81 * 0.2 = 1.96 m/s, well past the 1 m/s asked
  // for.
  scene.steps(10);
  EXPECT_LT(body.velocity.y, -1.0f) << "the velocity field reads the fall";
  EXPECT_LT(ball.transform().position().y, 3.0f);
  // Six more seconds. The remaining fall takes under one, and the rest is time to settle and go to
  // sleep. At rest the centre is one radius, 0.25, above the ground.
  scene.steps(300);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.01f);
  EXPECT_TRUE(body.isSleeping());
}

TEST(RigidbodyFields, EachFieldHoldsOrMovesTheBodyAsItSays) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since none of the lambdas in the table captures
    // anything.
    void (*setUp)(Rigidbody&);
    bool falls;
  };
  const Case cases[] = {
      {"plain", [](Rigidbody&) {}, true},
      {"no gravity", [](Rigidbody& b) { b.useGravity = false; }, false},
      {"kinematic", [](Rigidbody& b) { b.isKinematic = true; }, false},
      {"frozen height", [](Rigidbody& b) { b.constraints = RigidbodyConstraints::FreezePositionY; },
       false},
      {"frozen rotation only",
       [](Rigidbody& b) { b.constraints = RigidbodyConstraints::FreezeRotation; }, true},
      {"heavy", [](Rigidbody& b) { b.mass = 100.0f; }, true},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no field or motion carries over from the one before.
    Scene scene;
    GameObject& crate = scene.box("Crate", {0, 10, 0});
    c.setUp(Scene::bodyOf(crate));
    scene.steps(25);  // half a second
    const float dropped = 10.0f - crate.transform().position().y;
    if (c.falls) {
      // Half of g times t squared with t = 0.5 s gives 1.226 m. Adding up the fall step by step,
      // velocity first, gives 9.81 * 0.02 * 0.02 * 325 = 1.275 m, and the tolerance leaves room
      // for that difference. The heavy crate has to drop just as far as the plain one.
      EXPECT_NEAR(dropped, 0.5f * 9.81f * 0.25f, 0.1f) << c.name;
    } else {
      EXPECT_NEAR(dropped, 0.0f, 1e-4f) << c.name;
    }
  }
}

TEST(RigidbodyFields, ScriptsReachTheFieldsByName) {
  Scene scene;
  GameObject& crate = scene.box("Crate", {0, 10, 0});
  Rigidbody& body = Scene::bodyOf(crate);
  const ClassInfo& info = body.classInfo();
  for (const char* name : {"mass", "drag", "angularDrag", "useGravity", "isKinematic",
                           "constraints", "interpolation", "velocity", "angularVelocity"}) {
    EXPECT_TRUE(info.field(name)) << name;
  }
  // Set through the class information and not through the members, then judged by how the crate
  // moves: this shows that the named fields are the ones the simulation reads.
  ASSERT_TRUE(info.field("useGravity")->set(&body, Value::of(false)));
  ASSERT_TRUE(info.field("velocity")->set(&body, Value::of(glm::vec3(2, 0, 0))));
  scene.steps(50);
  EXPECT_NEAR(crate.transform().position().x, 2.0f, 1e-3f) << "one second at 2 m/s";
  EXPECT_NEAR(crate.transform().position().y, 10.0f, 1e-4f);

  ConfigurableJoint& joint = *crate.addComponent<ConfigurableJoint>();
  EXPECT_TRUE(std::isinf(joint.breakForce) && std::isinf(joint.breakTorque)) << "unbreakable";
  // The game sets both limits from an integer.
  ASSERT_TRUE(joint.classInfo().field("breakForce")->set(&joint, Value::of(500)));
  // The value is an int while the field is compared as a float below, so set() has to convert it
  // and not refuse it.
  ASSERT_TRUE(joint.classInfo().field("breakTorque")->set(&joint, Value::of(500)));
  EXPECT_EQ(joint.breakForce, 500.0f);
  EXPECT_EQ(joint.breakTorque, 500.0f);
}

TEST(RigidbodyFields, InterpolationDrawsBetweenTheLastTwoSteps) {
  Scene scene;
  GameObject& crate = scene.box("Crate", {0, 0, 0});
  Rigidbody& body = Scene::bodyOf(crate);
  body.useGravity = false;
  body.velocity = {5, 0, 0};
  body.interpolation = RigidbodyInterpolation::Interpolate;
  // Interpolation needs two finished steps to draw between; three leave a previous and a current
  // pose, both in motion.
  scene.steps(3);
  const PhysicsSystem& physics = *scene.world().findSystem<PhysicsSystem>();
  const float now = crate.transform().position().x;
  // At 5 m/s a step covers 0.1 m, so halfway between the last two poses is 0.05 m behind the
  // current one. A fraction of 1 gives the current pose itself.
  EXPECT_NEAR(physics.interpolatedPose(body, 0.5f).position.x, now - 0.05f, 1e-4f);
  EXPECT_NEAR(physics.interpolatedPose(body, 1.0f).position.x, now, 1e-5f);
}

// A kinematic body with its solid shape on a child object, moved by its
// transform through a trigger volume and into a wall.
TEST(Entries, BothSidesAreToldAndAChildColliderAlsoTellsItsBody) {
  Scene scene;
  GameObject& volume = scene.box("station1", {0, 0, 0}, false, true);
  // The volume reaches from -2 to 2 on each axis, while the wall keeps the default box size.
  volume.getComponent<BoxCollider>()->size = glm::vec3(4.0f);
  scene.box("Wall", {12, 0, 0}, false, false);
  GameObject& cart = scene.world().createObject("Cart1");
  cart.transform().setPosition({-10, 0, 0});
  cart.addComponent<Rigidbody>()->isKinematic = true;
  cart.addComponent<Witness>();
  GameObject& hull = scene.world().createObject("Hull", &cart);
  // The hull has a collider but no Rigidbody of its own, so its shape belongs to the cart's body.
  // That is why the cart hears of the hull's meetings as well.
  hull.addComponent<BoxCollider>();
  hull.addComponent<Witness>();
  // The cart moves 0.1 m per step, from -10 to 11.9. With the hull reaching 0.5 m ahead, it
  // touches the volume near x = -2.5, leaves it past 2.5 and meets the wall near x = 11, about
  // step 210. Passing right through the volume in small steps also shows that one entry is told
  // once.
  for (int i = 0; i < 220; ++i) {
    cart.transform().setPosition({-10.0f + 0.1f * static_cast<float>(i), 0, 0});
    scene.steps(1);
  }
  EXPECT_EQ(scene.count("Hull trigger station1"), 1);
  EXPECT_EQ(scene.count("Cart1 trigger station1"), 1);
  EXPECT_EQ(scene.count("station1 trigger Hull"), 1) << "a trigger names the other collider";
  EXPECT_EQ(scene.count("Hull collision Wall"), 1);
  EXPECT_EQ(scene.count("Cart1 collision Wall"), 1);
  EXPECT_EQ(scene.count("Wall collision Cart1"), 1) << "a collision names the other body";
  EXPECT_EQ(scene.count("Cart1 trigger Hull") + scene.count("Cart1 collision Hull"), 0)
      << "a body never meets its own shapes";
}

TEST(Entries, ReenablingAColliderInsideAVolumeEntersItAgain) {
  Scene scene;
  GameObject& volume = scene.box("Volume", {0, 0, 0}, false, true);
  volume.getComponent<BoxCollider>()->size = glm::vec3(4.0f);
  GameObject& crate = scene.box("Crate", {0, 0, 0});
  // Kinematic, so that gravity doesn't carry the crate out of the volume and each new entry comes
  // from the switching alone.
  Scene::bodyOf(crate).isKinematic = true;
  scene.steps(5);
  EXPECT_EQ(scene.count("Crate trigger Volume"), 1) << "once, however long it stays";
  crate.getComponent<BoxCollider>()->setEnabled(false);
  // Steps are played while the collider is off, so the physics sees the crate gone before it comes
  // back; the second entry depends on that absence.
  scene.steps(2);
  crate.getComponent<BoxCollider>()->setEnabled(true);
  scene.steps(2);
  EXPECT_EQ(scene.count("Crate trigger Volume"), 2);
  // The same again with the whole object switched off instead of its collider, which brings the
  // count from 2 to 3.
  crate.setActive(false);
  scene.steps(2);
  crate.setActive(true);
  scene.steps(2);
  EXPECT_EQ(scene.count("Crate trigger Volume"), 3);
}

TEST(Entries, CallbackThatDestroysWhatItMeetsLeavesNothingDangling) {
  Scene scene;
  GameObject& volume = scene.box("Crusher", {0, 0, 0}, false, true);
  volume.getComponent<BoxCollider>()->size = glm::vec3(6.0f);
  volume.getComponent<Witness>()->destroysWhatItMeets = true;
  std::vector<GameObject*> crates;
  for (int i = 0; i < 3; ++i) {
    // The crates start at heights 10, 12 and 14 and reach the top of the volume, at 3, one after
    // another. The last has about 10.5 m to fall, some 1.5 s, well within the 200 steps (4 s).
    GameObject& crate = scene.box("Crate" + std::to_string(i), {0, 10.0f + 2.0f * i, 0});
    crates.push_back(&crate);
  }
  scene.steps(200);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scene.count("Crusher trigger Crate" + std::to_string(i)), 1);
  }
  // The crusher has no Rigidbody and is still counted as one, so the count covers bodies made for
  // colliders alone.
  EXPECT_EQ(scene.world().findSystem<PhysicsSystem>()->bodyCount(), 1u) << "only the crusher";
}

TEST(Passengers, CarriedBodyRidesWithItsParentAndFliesFreeWhenThrownOut) {
  Scene scene;
  scene.ground();
  GameObject& cart = scene.box("Cart1", {0, 2, 0});
  Scene::bodyOf(cart).isKinematic = true;
  GameObject& rider = scene.world().createObject("Passenger", &cart);
  rider.transform().setLocalPosition({0, 1.6f, 0});  // sitting on top, clear of the box
  Rigidbody& body = *rider.addComponent<Rigidbody>();
  body.useGravity = false;
  // All axes are frozen, so the rider can move only by being carried by its parent.
  body.constraints = RigidbodyConstraints::FreezeAll;
  rider.addComponent<CapsuleCollider>()->radius = 0.3f;
  rider.addComponent<Witness>();
  for (int i = 0; i < 50; ++i) {
    // 0.2 m per step of 0.02 s is 10 m/s, the speed the rider's velocity field must show although
    // nothing ever set it. The last pass has i = 49, which puts both at z = 9.8.
    cart.transform().setPosition({0, 2, 0.2f * static_cast<float>(i)});
    scene.steps(1);
  }
  EXPECT_NEAR(rider.transform().position().z, 9.8f, 1e-4f) << "carried along";
  EXPECT_NEAR(body.velocity.z, 10.0f, 0.01f) << "its velocity is its parent's motion";
  EXPECT_EQ(scene.count("Passenger collision Cart1"), 0);

  // The crash: gravity on, free, detached.
  body.useGravity = true;
  body.isKinematic = false;
  body.constraints = RigidbodyConstraints::None;
  rider.setParent(nullptr);
  // Read after the rider is detached, so the distance below is measured from where its free flight
  // begins.
  const float thrownAt = rider.transform().position().z;
  scene.steps(10);
  // Ten steps at 10 m/s cover about 2 m; a rider that lost its speed on leaving the cart would
  // stay near thrownAt.
  EXPECT_GT(rider.transform().position().z, thrownAt + 1.5f) << "it keeps the cart's speed";
  EXPECT_LT(rider.transform().position().y, 3.6f) << "falling";
  scene.steps(300);
  EXPECT_GE(scene.count("Passenger collision Ground"), 1);
  // The wide tolerance allows for either way of coming to rest: a capsule of radius 0.3 has its
  // centre at 0.3 when lying and higher when standing.
  EXPECT_NEAR(rider.transform().position().y, 0.3f, 0.75f) << "lying or standing on the ground";
  EXPECT_LT(glm::length(body.velocity), 0.05f);
}

TEST(Forces, ExplosionPushesBodiesAwayFromItsCentre) {
  Scene scene;
  const glm::vec3 places[] = {{3, 0, 0}, {0, 0, -5}, {-2, 0, 2}};
  std::vector<GameObject*> crates;
  for (const glm::vec3& place : places) {
    GameObject& crate = scene.box("Crate", place);
    // Without gravity the explosion is the only thing that moves the crates, so their displacement
    // shows its direction.
    Scene::bodyOf(crate).useGravity = false;
    crates.push_back(&crate);
  }
  scene.steps(1);
  for (GameObject* crate : crates) {
    Scene::bodyOf(*crate).addExplosionForce(40.0f, {0, 0, 0}, 20.0f, 0.0f, ForceMode::Impulse);
  }
  scene.steps(5);
  for (size_t i = 0; i < crates.size(); ++i) {
    const glm::vec3 moved = crates[i]->transform().position() - places[i];
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.999
    // means within about 2.6 degrees of straight away from the centre.
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(places[i])), 0.999f) << i;
  }
  // Crate 2 is about 2.83 m from the centre and crate 1 is 5 m. With a push that fades evenly to
  // nothing at 20 m, they get about 0.86 and 0.75 of it.
  EXPECT_GT(glm::length(Scene::bodyOf(*crates[2]).velocity),
            glm::length(Scene::bodyOf(*crates[1]).velocity))
      << "nearer is harder";
}

TEST(Forces, TheCrashThrowPushesAHeavyCarUpAndAwayFromTheOtherCart) {
  Scene scene;
  GameObject& car = scene.box("Cart1", {4, 0, 0});
  Rigidbody& body = Scene::bodyOf(car);
  body.useGravity = false;
  scene.steps(1);
  body.mass = 100.0f;
  // Only rotations are frozen, so the linear velocity checked below is not held back.
  body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  body.addExplosionForce(2.0f, {0, 0, 0}, 20.0f, 20.0f);
  body.interpolation = RigidbodyInterpolation::Interpolate;
  scene.steps(1);
  // 2 N scaled by 1 - 4/20 for one step on 100 kg, from a centre 20 m lower.
  const glm::vec3 expected = glm::normalize(glm::vec3(4, 20, 0)) * (1.6f / 100.0f * 0.02f);
  EXPECT_NEAR(body.velocity.x, expected.x, 1e-6f);
  EXPECT_NEAR(body.velocity.y, expected.y, 1e-6f);
}

TEST(Forces, ForcesOnABodyThatIsNotFreeAreDropped) {
  Scene scene;
  GameObject& crate = scene.box("Crate", {0, 0, 0});
  Rigidbody& body = Scene::bodyOf(crate);
  body.isKinematic = true;
  body.addForce({0, 1000, 0}, ForceMode::Impulse);
  scene.steps(1);
  // The body is freed without gravity so that only a push kept from before could move it. A stored
  // impulse of 1000 would show in the first step, which is why the position is compared exactly.
  body.isKinematic = false;
  body.useGravity = false;
  scene.steps(5);
  EXPECT_EQ(crate.transform().position(), glm::vec3(0.0f));
}

TEST(Joints, JointBetweenFreeBodiesHoldsBelowItsLimitAndIsRemovedOnceAboveIt) {
  // One pull on each side of the limit of 1000 N. Both cars weigh the same, so the joint has to
  // pass on half of the pull to the front one: 50 N holds, 10000 N breaks it.
  for (const float pull : {100.0f, 20000.0f}) {
    Scene scene;
    GameObject& front = scene.box("Cart1", {0, 0, 0});
    GameObject& rear = scene.box("Cart2", {0, 0, -3});
    for (GameObject* car : {&front, &rear}) Scene::bodyOf(*car).useGravity = false;
    ConfigurableJoint& joint = *rear.addComponent<ConfigurableJoint>();
    joint.connectedBody = &Scene::bodyOf(front);
    joint.breakForce = 1000.0f;
    int removals = 0;
    bool had = true;
    for (int i = 0; i < 50; ++i) {
      // The force is given again before every step to keep up a steady pull.
      Scene::bodyOf(rear).addForce({0, 0, -pull});
      scene.steps(1);
      // Looked up afresh each step, because the joint reference above is no longer valid once the
      // joint has been removed.
      const bool has = rear.getComponent<ConfigurableJoint>() != nullptr;
      // Counts the change from present to absent and not the steps without a joint, so a single
      // removal gives 1 however long the loop runs on.
      removals += had && !has ? 1 : 0;
      had = has;
    }
    const float gap = front.transform().position().z - rear.transform().position().z;
    if (pull < 1000.0f) {
      EXPECT_EQ(removals, 0);
      EXPECT_NEAR(gap, 3.0f, 0.05f) << "held together";
      // 100 N on the two 1 kg bodies for a second.
      EXPECT_NEAR(front.transform().position().z, -25.0f, 1.0f) << "the front car is dragged";
    } else {
      EXPECT_EQ(removals, 1);
      // The cars started 3 m apart; a wider gap shows that the rear one went on alone.
      EXPECT_GT(gap, 3.5f);
    }
  }
}

TEST(Taps, TapsReachAnObjectThroughAnEnabledCollider) {
  Scene scene;
  // No Rigidbody here: a collider is enough to be tapped. The plain object has the same Witness
  // but no collider, so its silence comes from that alone.
  GameObject& button = scene.box("Button", {0, 0, 0}, false);
  GameObject& plain = scene.world().createObject("Plain");
  plain.addComponent<Witness>();
  scene.world().tap(button);
  scene.world().tap(plain);
  scene.steps(1);
  EXPECT_EQ(scene.count("Button tap"), 1);
  EXPECT_EQ(scene.count("Plain tap"), 0);
  button.getComponent<BoxCollider>()->setEnabled(false);
  scene.world().tap(button);
  // The count is still 1 from the first tap, so the second one was not delivered.
  scene.steps(1);
  EXPECT_EQ(scene.count("Button tap"), 1);
}

TEST(Shapes, ScaleAndCentreShapeTheCollider) {
  Scene scene;
  scene.ground();
  GameObject& crate = scene.box("Crate", {0, 5, 0});
  crate.transform().setLocalScale({2, 2, 2});
  // The object's scale applies to the centre as well as to the size. If only the size were scaled,
  // the origin would come to rest at 0.5; if only the centre, at -0.5.
  crate.getComponent<BoxCollider>()->center = {0, 0.5f, 0};
  // Five seconds, while a fall of 5 m takes about one; the rest lets the box settle.
  scene.steps(250);
  // A 2 m box whose centre sits 1 m above the object's origin: the origin
  // ends up on the ground.
  EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.02f);
}

}  // namespace
}  // namespace cc
