/*
 * Drives four cameras through a CameraRig one fixed-length frame at a time and compares where they
 * stand and aim with values worked out by hand. Each test builds its own rig, adds one camera
 * component, fills in its fields before the first frame and then steps time. Frames of 0.25 s add
 * up exactly, so arrivals can be checked to the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "ride/PlayerCamera.h"
#include "ride/SmoothFollow2.h"
#include "ride/SmoothFollowNew.h"
#include "ride/StartUpCamera.h"
#include "tests/unit/ride/CameraFixture.h"

namespace cc::test {
namespace {

const glm::vec3 kFrom{0.0f, 40.0f, -60.0f};
const glm::vec3 kTo{0.0f, 10.0f, -20.0f};

// The two end points are objects because the component takes references to objects, not
// coordinates. The rig's pivot is the thing to look at, so a test may move it before stepping
// frames.
StartUpCamera& flightCamera(CameraRig& rig) {
  auto& from = rig.world().createObject("fromPos");
  from.transform().setPosition(kFrom);
  auto& to = rig.world().createObject("toPos");
  to.transform().setPosition(kTo);
  auto* flight = rig.camera().addComponent<StartUpCamera>();
  flight->fromPos = &from;
  flight->toPos = &to;
  flight->target = &rig.pivot();
  return *flight;
}

TEST(FlightCamera, FliesInFromTheStartPointForSixSecondsFastFirst) {
  CameraRig rig;
  flightCamera(rig);
  rig.pivot().transform().setPosition({5.0f, 0.0f, 0.0f});
  rig.frames(1, 0.25);
  EXPECT_LT(rig.degreesOffAim({5.0f, 0.0f, 0.0f}), 0.1f);

  // The first frame only starts the flight, so three frames make 0.5 s, not 0.75 s.
  rig.frames(2, 0.25);  // half a second in
  // The path is straight, so distance from the start over the full 50 units gives the eased
  // progress. With the usual exponential curve that is 1 - 2^(-10 x 0.5 / 6), about 0.44, where
  // steady motion would give 0.083.
  const float share =
      glm::length(rig.cameraTransform().position() - kFrom) / glm::length(kTo - kFrom);
  EXPECT_NEAR(share, eased(Ease::ExpoOut, 0.5f / 6.0f), 0.01f);
  EXPECT_GT(share, 4.0f * 0.5f / 6.0f) << "an exponential ease-out is fast at first";
  EXPECT_LT(rig.degreesOffAim({5.0f, 0.0f, 0.0f}), 0.1f) << "aims from where it is drawn";

  rig.frames(21, 0.25);  // 5.75 s
  EXPECT_NE(rig.cameraTransform().position(), kTo);
  rig.frames(1, 0.25);
  // Exact equality is meant: the flight has to land on the end point itself, not merely come close
  // to it.
  EXPECT_EQ(rig.cameraTransform().position(), kTo);
  EXPECT_LT(rig.degreesOffAim({5.0f, 0.0f, 0.0f}), 0.1f);
}

TEST(FlightCamera, ParkingShotFliesBackToTheEndPointInNineSeconds) {
  CameraRig rig;
  StartUpCamera& flight = flightCamera(rig);
  // 7.5 s, so the six-second fly-in is over and cannot move the camera set by hand below.
  rig.frames(30, 0.25);
  rig.cameraTransform().setPosition({50.0f, 5.0f, 50.0f});  // where the chase left it
  flight.ParkingCamera();
  // 35 frames make 8.75 s and the next one 9 s. Here the first frame after the call already
  // counts.
  rig.frames(35, 0.25);
  EXPECT_NE(rig.cameraTransform().position(), kTo);
  rig.frames(1, 0.25);
  EXPECT_EQ(rig.cameraTransform().position(), kTo);
}

struct PlayerCameraCase {
  const char* name;
  bool isFront;
  bool isBack;
  float expectedZ;
  float expectedRoll;
};

// The followed object stands at z = 10 rolled by 20 degrees; the camera at
// z = 0 blends by damping 1 over a quarter-second frame.
TEST(PlayerCamera, KeepsLevelWithThePlayerFromTheFrontOrBehind) {
  // In front the camera aims for the player's own z: a quarter of the way from 0 to 10 is 2.5.
  // Behind, it aims 5 short of that: a quarter of the way to 5 is 1.25.
  const PlayerCameraCase cases[] = {
      {"front", true, false, 2.5f, 20.0f},
      {"back", false, true, 1.25f, 18.75f},
  };
  for (const PlayerCameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    CameraRig rig;
    rig.pivot().transform().setPosition({0.0f, 0.0f, 10.0f});
    rig.pivot().transform().setEulerAngles({0.0f, 0.0f, 20.0f});
    // x and y differ from the player's, so the checks below show that neither is followed.
    rig.cameraTransform().setPosition({1.0f, 2.0f, 0.0f});
    auto* camera = rig.camera().addComponent<PlayerCamera>();
    camera->Player = &rig.pivot();
    camera->distance = 5.0f;
    camera->damping = 1.0f;
    camera->isFront = c.isFront;
    camera->isBack = c.isBack;
    rig.frames(1, 0.25);
    const glm::vec3 at = rig.cameraTransform().position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_NEAR(at.z, c.expectedZ, 1e-5f);
    EXPECT_NEAR(rig.cameraTransform().eulerAngles().z, c.expectedRoll, 0.05f);
  }
}

TEST(TrailingCamera, WithoutATargetDoesNothing) {
  CameraRig rig;
  rig.camera().addComponent<SmoothFollow2>();
  rig.cameraTransform().setPosition({1.0f, 2.0f, 3.0f});
  rig.frames(5, 0.25);
  EXPECT_EQ(rig.cameraTransform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(rig.lines().empty());
}

TEST(TrailingCamera, EasesItsHeadingTowardsTheTargetsAndTrailsBehind) {
  CameraRig rig;
  rig.pivot().transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  // Already 10 behind and 5 up for heading 0, so only the change of heading moves the camera.
  rig.cameraTransform().setPosition({0.0f, 5.0f, -10.0f});
  auto* camera = rig.camera().addComponent<SmoothFollow2>();  // 10 behind, 5 up
  camera->target = &rig.pivot();

  rig.frames(1, 0.25);  // heading 0 -> 90 by 3 x 0.25
  const float heading = glm::radians(67.5f);
  expectNear(rig.cameraTransform().position(),
             {-10.0f * std::sin(heading), 5.0f, -10.0f * std::cos(heading)}, 1e-3f);
  EXPECT_LT(rig.degreesOffAim({0.0f, 0.0f, 0.0f}), 0.1f);

  rig.frames(100, 0.25);
  expectNear(rig.cameraTransform().position(), {-10.0f, 5.0f, 0.0f}, 1e-3f);
}

TEST(StepCamera, WithoutATargetSaysSoOnceAndStops) {
  CameraRig rig;
  auto* camera = rig.camera().addComponent<SmoothFollowNew>();
  // Five frames but one line: the component switches itself off after reporting.
  rig.frames(5, 0.25);
  EXPECT_EQ(rig.lines(),
            std::vector<std::string>{"No target is set in the SmoothFollow Script attached to "
                                     "Main Camera"});
  EXPECT_FALSE(camera->enabled());
}

TEST(StepCamera, StepsStraightTowardsItsPointWithoutOvershooting) {
  CameraRig rig;
  rig.cameraTransform().setPosition({0.0f, 1.0f, -100.0f});
  auto* camera = rig.camera().addComponent<SmoothFollowNew>();  // 3 behind, 1 up, 6 per second
  camera->target = &rig.pivot();
  rig.frames(1, 0.25);
  expectNear(rig.cameraTransform().position(), {0.0f, 1.0f, -98.5f}, 1e-4f);

  // 95.5 units remain and 100 steps of 1.5 could cover 150, so the last step must be cut short to
  // end exactly on the point.
  rig.frames(100, 0.25);
  EXPECT_EQ(rig.cameraTransform().position(), glm::vec3(0.0f, 1.0f, -3.0f));
  EXPECT_LT(rig.degreesOffAim({0.0f, 0.0f, 0.0f}), 0.1f);
}

}  // namespace
}  // namespace cc::test
