/*
 * Checks the chase camera: how it moves and turns towards its pivot, what each view preset writes,
 * and how it reports a missing target. SwitchCamera and CrashCam only change settings, which the
 * following frames then act on, so the preset tests need no frames while the motion tests step
 * them. Position closes a fixed share of the gap per physics step, which lets the expected points
 * be worked out.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "tests/unit/ride/CameraFixture.h"

namespace cc::test {
namespace {

SmoothFollow& chaseCamera(CameraRig& rig) {
  auto* follow = rig.camera().addComponent<SmoothFollow>();
  follow->target = &rig.pivot();
  return *follow;
}

TEST(ChaseCamera, EachPhysicsStepCoversItsShareOfTheWayToTheWantedPoint) {
  CameraRig rig;
  SmoothFollow& follow = chaseCamera(rig);  // damping 5, 3 behind, 3 up
  const glm::vec3 start{10.0f, 0.0f, 0.0f};
  const glm::vec3 wanted{0.0f, 3.0f, -3.0f};
  rig.cameraTransform().setPosition(start);

  rig.frames(1, 0.02);  // one frame, one physics step
  // The share is damping 5 x 0.02 s = 0.1 of the gap. The second step takes a tenth of what is
  // left, so 1 - 0.9 x 0.9 = 0.19 is covered in all.
  expectNear(rig.cameraTransform().position(), start + (wanted - start) * 0.1f, 1e-5f);
  rig.frames(1, 0.02);
  expectNear(rig.cameraTransform().position(), start + (wanted - start) * 0.19f, 1e-5f);

  // With the flag off the same distance is measured ahead of the pivot, so z settles at +3 instead
  // of -3.
  follow.followBehind = false;
  rig.frames(200, 0.02);
  expectNear(rig.cameraTransform().position(), {0.0f, 3.0f, 3.0f}, 1e-3f);
}

TEST(ChaseCamera, TurnsSmoothlyOrLooksAtThePivotAtOnce) {
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smooth" : "direct");
    CameraRig rig;
    SmoothFollow& follow = chaseCamera(rig);
    follow.smoothRotation = smooth;
    // This is the wanted point already, so the camera stays put and only its turning is tested.
    rig.cameraTransform().setPosition({0.0f, 3.0f, -3.0f});
    rig.cameraTransform().setEulerAngles({0.0f, 90.0f, 0.0f});  // looking away
    rig.frames(1, 0.02);
    const float off = rig.degreesOffAim(rig.pivot().transform().position());
    if (smooth) {
      // It starts 90 degrees off its aim, and one smoothed step must leave most of that.
      EXPECT_GT(off, 30.0f);
      rig.frames(100, 0.02);
      EXPECT_LT(rig.degreesOffAim(rig.pivot().transform().position()), 0.1f);
    } else {
      EXPECT_LT(off, 0.01f);
    }
  }
}

TEST(ChaseCamera, SwingTurnsThePivotToTheWantedHeadingCarryingTheCameraRound) {
  CameraRig rig;
  SmoothFollow& follow = chaseCamera(rig);
  follow.SwitchCamera(1);  // wide, from the side
  // The pitch is there to show that the swing changes the heading alone; it must still be 10 at
  // the end.
  rig.pivot().transform().setLocalEulerAngles({10.0f, 0.0f, 0.0f});

  rig.frames(1, 0.25);
  const glm::vec3 firstTurn = rig.pivot().transform().localEulerAngles();
  // After one frame the pivot has to be on its way, neither still at 0 nor already at 90.
  EXPECT_GT(firstTurn.y, 1.0f);
  EXPECT_LT(firstTurn.y, 89.0f);

  rig.frames(400, 0.05);
  const glm::vec3 settled = rig.pivot().transform().localEulerAngles();
  EXPECT_NEAR(settled.x, 10.0f, 0.1f);
  EXPECT_NEAR(settled.y, 90.0f, 0.1f);
  // Behind a pivot that faces +X is -X.
  const glm::vec3 wanted = rig.pivot().transform().transformPoint({0.0f, 7.0f, -12.0f});
  expectNear(rig.cameraTransform().position(), wanted, 0.05f);
  // The offset is taken in the pivot's own space, so its 10 degree pitch shortens the 12 behind to
  // about 10.6, hence the limit of -10.
  EXPECT_LT(rig.cameraTransform().position().x, -10.0f);
}

struct PresetCase {
  int index;
  float distance, height, damping, rotationDamping, wantedRotation;
};

TEST(ChaseCamera, PresetsSetTheirValues) {
  const PresetCase cases[] = {
      {0, 2.5f, 1.2f, 5.0f, 10.0f, 0.0f},    {1, 12.0f, 7.0f, 5.0f, 5.0f, 90.0f},
      {2, 12.0f, 7.0f, 5.0f, 5.0f, -90.0f},  {3, 12.0f, 7.0f, 2.0f, 5.0f, 180.0f},
      {4, 12.0f, 7.0f, 2.0f, 5.0f, -180.0f},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE("preset " + std::to_string(c.index));
    CameraRig rig;
    SmoothFollow& follow = chaseCamera(rig);
    // Both flags are on by default, so they are switched off first to show which presets turn them
    // on.
    follow.smoothRotation = false;
    follow.followBehind = false;
    follow.SwitchCamera(c.index);
    EXPECT_FLOAT_EQ(follow.distance, c.distance);
    EXPECT_FLOAT_EQ(follow.height, c.height);
    EXPECT_FLOAT_EQ(follow.damping, c.damping);
    EXPECT_FLOAT_EQ(follow.rotationDamping, c.rotationDamping);
    EXPECT_FLOAT_EQ(follow.wantedRotation, c.wantedRotation);
    // Only the close-up puts the camera behind and smooths its turn.
    EXPECT_EQ(follow.smoothRotation, c.index == 0);
    EXPECT_EQ(follow.followBehind, c.index == 0);
  }
}

// The wide presets leave the two flags as they find them, so what the close-up switched on stays
// on.
TEST(ChaseCamera, WideViewAfterTheCloseUpKeepsItsFlags) {
  CameraRig rig;
  SmoothFollow& follow = chaseCamera(rig);
  follow.smoothRotation = false;
  follow.followBehind = false;
  follow.SwitchCamera(0);
  follow.SwitchCamera(1);
  EXPECT_TRUE(follow.smoothRotation);
  EXPECT_TRUE(follow.followBehind);
}

TEST(ChaseCamera, UnknownPresetChangesNothing) {
  // 5 is the first index past the presets and -1 the one before them. The expected values are the
  // component's defaults.
  for (int index : {7, 5, -1}) {
    CameraRig rig;
    SmoothFollow& follow = chaseCamera(rig);
    follow.SwitchCamera(index);
    EXPECT_FLOAT_EQ(follow.distance, 3.0f);
    EXPECT_FLOAT_EQ(follow.height, 3.0f);
    EXPECT_FLOAT_EQ(follow.damping, 5.0f);
    EXPECT_FLOAT_EQ(follow.rotationDamping, 10.0f);
    EXPECT_FLOAT_EQ(follow.wantedRotation, 0.0f);
    EXPECT_TRUE(follow.smoothRotation);
    EXPECT_TRUE(follow.followBehind);
  }
}

TEST(ChaseCamera, CrashCloseUpAfterTheWideView) {
  CameraRig rig;
  SmoothFollow& follow = chaseCamera(rig);
  // Switched off so that the check at the end shows CrashCam turning it on; the wide preset would
  // not.
  follow.followBehind = false;
  follow.SwitchCamera(1);
  follow.CrashCam();
  EXPECT_FLOAT_EQ(follow.distance, 2.5f);
  EXPECT_FLOAT_EQ(follow.height, 1.2f);
  EXPECT_FLOAT_EQ(follow.damping, 0.1f);
  EXPECT_FLOAT_EQ(follow.rotationDamping, 0.1f);
  EXPECT_FLOAT_EQ(follow.wantedRotation, -30.0f);
  EXPECT_TRUE(follow.smoothRotation);
  EXPECT_TRUE(follow.followBehind);
}

TEST(ChaseCamera, BecomesTheInstanceWhenItStarts) {
  CameraRig rig;
  SmoothFollow& follow = chaseCamera(rig);
  // The instance is set when the component starts, in the first frame, not when it is added.
  EXPECT_EQ(SmoothFollow::_instance.get(), nullptr);
  rig.frames(1, 0.02);
  EXPECT_EQ(SmoothFollow::_instance.get(), &follow);
}

TEST(ChaseCamera, WithoutATargetSaysSoOnce) {
  CameraRig rig;
  rig.camera().addComponent<SmoothFollow>();
  rig.frames(10, 0.02);
  // Counts every line logged in ten frames, so a repeated message would fail the test.
  EXPECT_EQ(rig.lines().size(), 1u);
}

}  // namespace
}  // namespace cc::test
