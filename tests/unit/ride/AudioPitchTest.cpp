/*
 * Checks that the ride's rumble grows louder with the speed the player set. The volume is half the
 * main track's brake target speed divided by the speed control's cap, and it is worked out again
 * each frame. When the track, the control or a usable cap is missing, the volume must stay as it
 * was and an error must name the cause. The fixture builds the smallest scene in which the rumble
 * can work, and the tests then change speeds or take parts away.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "ride/AudioPitch.h"
#include "ride/SpeedControl.h"
#include "state/SceneNames.h"
#include "tests/unit/ride/RideAudioFixture.h"

namespace cc::test {
namespace {

using test::PrintTo;

// The main track piece, the speed control with the player's cart it needs
// (on a siding, so that the main track can be taken away) and the ride's
// rumble. The control has started (it sets its cap of 100 then) before the
// rumble comes, so that tests may change the cap.
class AudioPitchTest : public SoundRun {
 public:
  AudioPitchTest() {
    track_ = world().createObject(names::kMainTrack).addComponent<TrackPiece>();
    GameObject& cart = world().createObject(names::kLeadCar);
    cart.addComponent<Rigidbody>();
    cart.addComponent<RailCart>()->startPiece =
        world().createObject("Siding").addComponent<TrackPiece>();
    control_ = world().createObject(names::kControl).addComponent<SpeedControl>();
    frames(1);
    rumble_ = &source("RideSound", "rideRumble", true);
    // Full volume marks an untouched source: speeds up to the cap give at most 0.5, so a test that
    // still reads 1 knows that nothing was written.
    rumble_->setVolume(1.0f);
    rumble_->gameObject().addComponent<AudioPitch>();
  }

  TrackPiece& track() { return *track_; }
  SpeedControl& control() { return *control_; }
  AudioSource& rumble() { return *rumble_; }

 private:
  // These point to components that the world owns. Once a test destroys one of them, its accessor
  // must not be used again.
  TrackPiece* track_ = nullptr;
  SpeedControl* control_ = nullptr;
  AudioSource* rumble_ = nullptr;
};

struct VolumeCase {
  const char* name;
  float brakeTarget;
  float cap;
  float volume;
};

class VolumeTest : public AudioPitchTest, public ::testing::WithParamInterface<VolumeCase> {};

// With a target of 60 and a cap of 100 the volume is 0.5 * 60 / 100 = 0.3. Doubling the cap to 200
// halves it to 0.15, which shows that the cap is read from the control and not fixed at 100.
TEST_P(VolumeTest, FollowsTheSpeedThePlayerSet) {
  const VolumeCase& c = GetParam();
  track().brakeTargetSpeed = c.brakeTarget;
  control().cartMaxSpeed = c.cap;
  frames(1);
  EXPECT_NEAR(rumble().volume(), c.volume, 1e-6f);
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Speeds, VolumeTest,
                         ::testing::Values(VolumeCase{"standstill", 0.0f, 100.0f, 0.0f},
                                           VolumeCase{"cruise_60", 60.0f, 100.0f, 0.3f},
                                           VolumeCase{"top_speed_100", 100.0f, 100.0f, 0.5f},
                                           VolumeCase{"cap_read_from_the_control", 60.0f, 200.0f,
                                                      0.15f}),
                         CaseName());

TEST_F(AudioPitchTest, KeepsFollowingEveryFrame) {
  track().brakeTargetSpeed = 100.0f;
  // The first frame brings the volume to 0.5. A value worked out just once at the start would stay
  // there instead of falling to 0.5 * 20 / 100 = 0.1.
  frames(1);
  track().brakeTargetSpeed = 20.0f;
  frames(1);
  EXPECT_NEAR(rumble().volume(), 0.1f, 1e-6f);
}

struct MissingCase {
  const char* name;
  const char* objectToRemove;
  // The text the error has to contain. It need not be the removed object's name: without the
  // control object, the error names the field that was wanted from it.
  const char* named;
};

class MissingTest : public AudioPitchTest, public ::testing::WithParamInterface<MissingCase> {};

// The volume stays as it was, and the error is written once, not every frame.
TEST_P(MissingTest, LeavesTheVolumeAndNamesWhatIsMissingOnce) {
  const MissingCase& c = GetParam();
  // A speed of 60 would give 0.3 in a complete scene, so the 1.0 expected below cannot be a
  // computed volume.
  track().brakeTargetSpeed = 60.0f;
  world().destroy(*world().find(c.objectToRemove));
  frames(30);
  EXPECT_EQ(rumble().volume(), 1.0f);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(anErrorMentions(c.named));
}

INSTANTIATE_TEST_SUITE_P(
    SceneErrors, MissingTest,
    ::testing::Values(MissingCase{"no_main_track", names::kMainTrack, names::kMainTrack},
                      MissingCase{"no_speed_control", names::kControl, "cartMaxSpeed"}),
    CaseName());

TEST_F(AudioPitchTest, AControlWithoutTheSpeedControlIsNamed) {
  // This destroys the component and leaves its object in place, unlike the case above that removes
  // the whole object, so the error has to name the component.
  world().destroy(control());
  frames(1);
  EXPECT_TRUE(anErrorMentions("SpeedControl"));
}

TEST_F(AudioPitchTest, AZeroCapIsAnErrorNotADivision) {
  track().brakeTargetSpeed = 60.0f;
  // Dividing 60 by a zero cap would give an infinite float, not a crash, and would pass unnoticed
  // into the volume. That is why the cap is checked first.
  control().cartMaxSpeed = 0.0f;
  frames(1);
  EXPECT_EQ(rumble().volume(), 1.0f);
  EXPECT_TRUE(anErrorMentions("cartMaxSpeed"));
}

}  // namespace
}  // namespace cc::test
