// The game's space (+Y up, +Z forward, +X right), Euler angles in degrees,
// parenting and the conversions between world and local space.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Math.h"
#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

// About a hundredth of a degree on a unit vector.
constexpr float kTight = 2e-4f;
// Five times looser than kTight. It is the default of near(), which also compares positions and
// scales that have been through a parent's transform and picked up rounding on the way.
constexpr float kLoose = 1e-3f;

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance = kLoose) {
  // Each component is judged on its own. A NaN fails too, since no comparison with NaN is true, so
  // a broken rotation can't pass by accident.
  const glm::vec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
         << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, judged by where it turns the three axes.
::testing::AssertionResult sameRotation(const glm::quat& a, const glm::quat& b,
                                        float tolerance = kTight) {
  // Comparing the four quaternion numbers would be wrong here, because q and -q are the same
  // rotation. Turned axes agree in both cases, and the first axis that differs supplies the
  // failure message.
  for (const glm::vec3& axisVector : {axis::right, axis::up, axis::forward}) {
    auto result = near(a * axisVector, b * axisVector, tolerance);
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

// The distance round the circle, from 0 to 180. For 359.999 and 0.001 the plain difference is
// 359.998, and the smaller of that and 360 minus it is 0.002, so a value just below a full turn
// counts as close to zero.
float degreesApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// ---------------------------------------------------------------------------
// The axes.

struct AxisCase {
  std::string name;
  // Pitch, heading and roll in degrees, in that order: x turns about right, y about up, z about
  // forward.
  glm::vec3 euler;
  glm::vec3 forward;
  glm::vec3 up;
  glm::vec3 right;
};

const std::vector<AxisCase>& axisCases() {
  // The last two rows pin down the order of the turns. With {90, 90, 0}, pitch sends forward (0,
  // 0, 1) to (0, -1, 0), which heading about up leaves alone. The other way round, heading would
  // give (1, 0, 0) and pitch about the world's right would leave it there. With {0, 90, 90}, roll
  // sends up to (-1, 0, 0) and heading then carries it to (0, 0, 1).
  static const std::vector<AxisCase> cases = {
      {"no rotation", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {"heading 90 turns right", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"heading minus 90 turns left", {0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"heading 180 turns round", {0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
      {"pitch 90 noses down", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"pitch minus 90 noses up", {-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
      {"roll 90 lifts the right side", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {"pitch applies before heading", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {"roll applies in the car's own frame", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
  };
  return cases;
}

// WorldTest is already a GoogleTest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second ::testing::Test base.
class AxisTest : public WorldTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisTest, EulerDegreesTurnTheAxesTheGameExpects) {
  Transform& t = spawn("car").transform();
  // The object has no parent, so world and local angles are the same here and the case tests the
  // Euler convention alone.
  t.setEulerAngles(GetParam().euler);
  EXPECT_TRUE(near(t.forward(), GetParam().forward));
  EXPECT_TRUE(near(t.up(), GetParam().up));
  EXPECT_TRUE(near(t.right(), GetParam().right));
}

INSTANTIATE_TEST_SUITE_P(Transforms, AxisTest, ::testing::ValuesIn(axisCases()), test::CaseName());

// ---------------------------------------------------------------------------
// Euler round trips.

struct EulerCase {
  std::string name;
  glm::vec3 euler;
  glm::vec3 readBack;  // the same angles in [0, 360)
};

const std::vector<EulerCase>& eulerCases() {
  // Each pitch lies strictly between -90 and 90, where one set of angles in [0, 360) belongs to
  // one rotation, so the numbers themselves can be compared. Angles outside the range come back
  // wrapped: -30 as 330, 370 as 10. Pitches at or past vertical belong in rotationCases().
  static const std::vector<EulerCase> cases = {
      {"zero", {0, 0, 0}, {0, 0, 0}},
      {"all three", {10, 20, 30}, {10, 20, 30}},
      {"negative pitch reads in 0 to 360", {-30, 45, 0}, {330, 45, 0}},
      {"negative heading", {0, -90, 0}, {0, 270, 0}},
      {"negative roll", {45, 180, -90}, {45, 180, 270}},
      {"more than a full turn", {0, 370, 0}, {0, 10, 0}},
      {"steep climb with roll", {80, 300, 170}, {80, 300, 170}},
      {"nearly vertical", {89.5f, 10, 20}, {89.5f, 10, 20}},
  };
  return cases;
}

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AnglesReadBackAsSet) {
  const glm::vec3 back = eulerFromQuat(quatFromEuler(GetParam().euler));
  for (int i = 0; i < 3; ++i) {
    // Measured round the circle, so that a zero coming back as 359.9999 still passes.
    EXPECT_LT(degreesApart(back[i], GetParam().readBack[i]), 2e-3f) << "axis " << i;
    // The range needs its own check, because degreesApart() would accept 360 for 0 or -90 for 270.
    EXPECT_GE(back[i], 0.0f);
    EXPECT_LT(back[i], 360.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Transforms, EulerTest, ::testing::ValuesIn(eulerCases()),
                         test::CaseName());

struct RotationCase {
  std::string name;
  glm::vec3 euler;
};

// Angles that read back differently but must still give the same rotation,
// including the top of a vertical loop, where heading and roll blur.
const std::vector<RotationCase>& rotationCases() {
  // {100, 0, 0} is the same rotation as {80, 180, 180}, so comparing numbers would fail for no
  // good reason. At pitch 90, heading and roll turn about the same vertical line and just their
  // difference counts: {90, 30, 40} equals {90, 350, 0}. At -90 it is their sum: {-90, 30, 40}
  // equals {-90, 70, 0}. The cases just short of vertical sit where a switch to special handling
  // is most likely to lose accuracy.
  static const std::vector<RotationCase> cases = {
      {"past vertical", {100, 0, 0}},
      {"upside down", {180, 30, 0}},
      {"exactly vertical with roll", {90, 30, 40}},
      {"exactly vertical downwards with roll", {-90, 30, 40}},
      {"loop top a fifth of a degree short", {89.8f, 30, 40}},
      {"loop top a tenth of a degree short, hard roll", {89.9f, 0, 60}},
      {"loop bottom a fifth of a degree short", {-89.8f, 20, 50}},
  };
  return cases;
}

class RotationRoundTripTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationRoundTripTest, AnglesReadBackGiveTheSameRotation) {
  const glm::quat rotation = quatFromEuler(GetParam().euler);
  // Goes from rotation to angles and back to a rotation, and compares the two rotations with the
  // tight tolerance. The angles in between are free to differ from the ones in the case.
  EXPECT_TRUE(sameRotation(quatFromEuler(eulerFromQuat(rotation)), rotation));
}

INSTANTIATE_TEST_SUITE_P(Transforms, RotationRoundTripTest, ::testing::ValuesIn(rotationCases()),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Parenting.

struct Pose {
  // These are local values, relative to the object that placed() hangs this one under. At the root
  // they are world values as well.
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec3 scale;
};

struct ParentCase {
  std::string name;
  Pose grandparent;
  Pose parent;
};

const std::vector<ParentCase>& parentCases() {
  // The pose that changes nothing. Its scale has to be one, since a zero scale would flatten
  // everything below it and could not be undone when converting back to local space.
  const Pose none{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
  // The uneven scale {2, 0.5, 4} goes with an unturned parent, and the turned ones scale evenly.
  // In the last case the scales multiply, 3 * 0.5 = 1.5, and the parent's own position is scaled
  // and turned by the grandparent.
  static const std::vector<ParentCase> cases = {
      {"moved parent", none, {{5, -2, 7}, {0, 0, 0}, {1, 1, 1}}},
      {"turned parent", none, {{0, 0, 0}, {20, 135, -10}, {1, 1, 1}}},
      {"scaled parent", none, {{1, 2, 3}, {0, 0, 0}, {2, 0.5f, 4}}},
      {"moved turned scaled parent", none, {{3, 1, -4}, {0, 90, 30}, {2, 2, 2}}},
      {"under a grandparent",
       {{10, 0, 0}, {0, -45, 0}, {3, 3, 3}},
       {{1, 1, 1}, {15, 0, 0}, {0.5f, 0.5f, 0.5f}}},
  };
  return cases;
}

class ParentTest : public WorldTest, public ::testing::WithParamInterface<ParentCase> {
 public:
  // Creates an object and gives it a local pose. The parent is set at the spawn, so the values
  // that follow are read in that parent's space; without one the object stands at the root.
  GameObject& placed(const std::string& name, const Pose& pose, GameObject* under = nullptr) {
    GameObject& created = spawn(name, under);
    created.transform().setLocalPosition(pose.position);
    created.transform().setLocalEulerAngles(pose.euler);
    created.transform().setLocalScale(pose.scale);
    return created;
  }
};

TEST_P(ParentTest, ReparentingKeepsTheWorldPose) {
  GameObject& grandparent = placed("grandparent", GetParam().grandparent);
  GameObject& parent = placed("parent", GetParam().parent, &grandparent);
  GameObject& car = placed("car", {{-3, 4, 8}, {10, 200, 5}, {1.5f, 1.5f, 1.5f}});
  const Transform& t = car.transform();
  // t refers to the live transform, so the world pose has to be copied out before the parent
  // changes. The car is still at the root at this point.
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec3 scale = t.lossyScale();

  // With the second argument left out, setParent() keeps the world pose, so the local pose has to
  // be worked out anew against the parent and grandparent.
  car.setParent(&parent);
  EXPECT_TRUE(near(t.position(), position)) << "under the parent";
  EXPECT_TRUE(sameRotation(t.rotation(), rotation, kLoose)) << "under the parent";
  EXPECT_TRUE(near(t.lossyScale(), scale)) << "under the parent";

  // Leaving the parent must undo that conversion. An error made on the way in and repeated on the
  // way out would show up here.
  car.setParent(nullptr);
  EXPECT_TRUE(near(t.position(), position)) << "back at the root";
  EXPECT_TRUE(sameRotation(t.rotation(), rotation, kLoose)) << "back at the root";
  EXPECT_TRUE(near(t.lossyScale(), scale, 1e-3f)) << "back at the root";
}

TEST_P(ParentTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalPose) {
  GameObject& grandparent = placed("grandparent", GetParam().grandparent);
  GameObject& parent = placed("parent", GetParam().parent, &grandparent);
  GameObject& car = placed("car", {{-3, 4, 8}, {10, 200, 5}, {1, 1, 1}});
  // Passing false keeps the local numbers and lets the car move in the world. Under the parent at
  // {5, -2, 7} the local {-3, 4, 8} ends up at {2, 2, 15}.
  car.setParent(&parent, false);
  const Transform& t = car.transform();
  EXPECT_TRUE(near(t.localPosition(), {-3, 4, 8}));
  EXPECT_TRUE(near(t.position(), parent.transform().transformPoint({-3, 4, 8})));
  EXPECT_TRUE(sameRotation(t.localRotation(), quatFromEuler({10, 200, 5})));
}

TEST_P(ParentTest, WorldAndLocalPointsConvertBothWays) {
  GameObject& grandparent = placed("grandparent", GetParam().grandparent);
  GameObject& parent = placed("parent", GetParam().parent, &grandparent);
  const Transform& t = parent.transform();
  // The origin shows the offset alone, the other two points add turn and scale. Under the parent
  // at {1, 2, 3} scaled by {2, 0.5, 4}, the local (-2, 5, 0.5) becomes (-3, 4.5, 5), and the
  // inverse has to take off the position before it divides by the scale.
  for (const glm::vec3& local : {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(-2, 5, 0.5f)}) {
    EXPECT_TRUE(near(t.inverseTransformPoint(t.transformPoint(local)), local));
  }
}

INSTANTIATE_TEST_SUITE_P(Transforms, ParentTest, ::testing::ValuesIn(parentCases()),
                         test::CaseName());

TEST_F(WorldTest, ChildPointsFollowTheParentsPositionTurnAndScale) {
  GameObject& station = spawn("station");
  station.transform().setPosition({10, 0, 0});
  station.transform().setEulerAngles({0, 90, 0});
  station.transform().setLocalScale({2, 2, 2});
  GameObject& car = spawn("car", &station);
  car.transform().setLocalPosition({1, 0, 0});
  // Scale comes first, then turn, then position: (1, 0, 0) doubles to (2, 0, 0), heading 90 turns
  // that to (0, 0, -2), and the station's position makes it (10, 0, -2).
  EXPECT_TRUE(near(car.transform().position(), {10, 0, -2}));
  EXPECT_TRUE(near(car.transform().forward(), {1, 0, 0}));
  // A direction is turned but not scaled: the result has length one although the station's scale
  // is two.
  EXPECT_TRUE(near(station.transform().transformDirection({0, 0, 1}), {1, 0, 0}));

  // Setting a world position has to go backwards through the parent. The car is now 4 above the
  // station, which is 2 in the station's doubled space.
  car.transform().setPosition({10, 4, 0});
  EXPECT_TRUE(near(car.transform().localPosition(), {0, 2, 0}));
  // The car takes the station's own world rotation, so nothing is left over for the local one and
  // it becomes the identity.
  car.transform().setRotation(quatFromEuler({0, 90, 0}));
  EXPECT_TRUE(sameRotation(car.transform().localRotation(), glm::quat(1, 0, 0, 0)));
}

TEST_F(WorldTest, ParentingUnderOwnChildLogsAnErrorAndChangesNothing) {
  GameObject& train = spawn("train");
  GameObject& car = spawn("car", &train);
  // Accepting this would make a ring of parents with no root, and a walk up the parents would
  // never end. The call must leave both links as they were.
  train.setParent(&car);
  EXPECT_EQ(train.parent(), nullptr);
  EXPECT_EQ(car.parent(), &train);
  // An ASSERT, because the next line reads errors()[0], which must not be touched when the list is
  // empty.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0], ::testing::HasSubstr("'train'"));
}

// ---------------------------------------------------------------------------
// Looking at things.

struct LookCase {
  std::string name;
  glm::vec3 target;
  glm::vec3 forward;
};

const std::vector<LookCase>& lookCases() {
  // The camera stands at {1, 2, 3}, so each forward is the target minus that, brought to length
  // one. For {1, -2, -1} this is (0, -4, -4), which gives (0, -0.7071, -0.7071). Straight up is
  // the awkward case: forward is parallel to up, so the two alone don't say where right is.
  static const std::vector<LookCase> cases = {
      {"ahead", {1, 2, 10}, {0, 0, 1}},
      {"to the right", {5, 2, 3}, {1, 0, 0}},
      {"behind and below", {1, -2, -1}, {0, -0.7071068f, -0.7071068f}},
      {"straight up", {1, 9, 3}, {0, 1, 0}},
  };
  return cases;
}

class LookAtTest : public WorldTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, ForwardPointsAtTheTargetAndUpStaysUp) {
  // Position and target are world values, so the expected forward is the same in both rounds.
  // Under the turned parent, the parent's rotation has to be taken out of the local one.
  for (bool underTurnedParent : {false, true}) {
    SCOPED_TRACE(underTurnedParent ? "under a turned parent" : "at the root");
    GameObject* parent = nullptr;
    if (underTurnedParent) {
      parent = &spawn("parent");
      parent->transform().setEulerAngles({30, 60, 10});
    }
    GameObject& camera = spawn("camera", parent);
    camera.transform().setPosition({1, 2, 3});
    camera.transform().lookAt(GetParam().target);
    const Transform& t = camera.transform();
    EXPECT_TRUE(near(t.forward(), GetParam().forward));
    // A right axis square to the world's up means the camera is level. This holds for the straight
    // up case too, where many headings would do.
    EXPECT_NEAR(glm::dot(t.right(), axis::up), 0.0f, kLoose) << "no roll";
    EXPECT_NEAR(glm::length(t.rotation()), 1.0f, kLoose);
  }
}

INSTANTIATE_TEST_SUITE_P(Transforms, LookAtTest, ::testing::ValuesIn(lookCases()),
                         test::CaseName());

TEST_F(WorldTest, LookingAtOwnPositionKeepsTheRotation) {
  Transform& t = spawn("camera").transform();
  t.setEulerAngles({10, 20, 30});
  const glm::quat before = t.rotation();
  // The direction to the target has length zero here and can't be normalised, so lookAt() has to
  // leave the rotation alone instead of filling it with NaN.
  t.lookAt(t.position());
  EXPECT_TRUE(sameRotation(t.rotation(), before));
}

// ---------------------------------------------------------------------------
// Steps towards a goal never overshoot.

TEST(MathTest, StepsTowardsAGoalStopAtTheGoal) {
  // The third argument is the longest step allowed: 3 of the 10 units are covered here, and a step
  // of 30 stops at 10.
  EXPECT_TRUE(near(moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  EXPECT_TRUE(near(moveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0}));
  const glm::quat from = quatFromEuler({0, 0, 0});
  const glm::quat to = quatFromEuler({0, 90, 0});
  EXPECT_NEAR(angleBetween(rotateTowards(from, to, 30), from), 30.0f, 0.05f);
  // The whole way is 90 degrees, so a step of 300 lands on the goal. In the next line a fraction
  // of 2 counts as 1 for the same reason.
  EXPECT_TRUE(sameRotation(rotateTowards(from, to, 300), to));
  EXPECT_TRUE(sameRotation(slerpClamped(from, to, 2.0f), to));
  // From 350 to 10 the short way is +20, so halfway is 360. The result is not wrapped to 0; a
  // plain average would give 180.
  EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f) << "the shorter way round";
}

}  // namespace
}  // namespace cc::coretest
