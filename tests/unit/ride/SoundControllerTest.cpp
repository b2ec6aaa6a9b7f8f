/*
 * Checks how SoundController passes from station ambience to ride sounds as the speed slider
 * moves. Opening the level starts the ambience; the first slider value above zero uses up a
 * one-time start, marked by TempBool, that switches on the ride's sound objects. Silencing the
 * station is separate and repeats every frame while the slider is up.
 */
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "ride/SoundController.h"
#include "state/SceneNames.h"
#include "tests/unit/ride/RideAudioFixture.h"

namespace cc::test {
namespace {

// A level's station: the ambience, the ride's start and background sounds on
// objects that wait switched off, and the player's speed slider.
class SoundControllerTest : public SoundRun {
 public:
  // Not done in the constructor, because some tests must switch the sound off before the
  // controller starts. The references are set before the frame that starts it.
  void openLevel() {
    ambience_ = &source("StartingStationSound", "stationAmbience");
    // Set to play on waking but left inactive, so switching the object on is what starts the
    // sound.
    rideStart_ = &source("RcStartSound", "rcStart", true, false);
    background_ = &source("BgSound", "rideBackground", true, false);
    GameObject& sliderObject = world().createObject(names::kSlider);
    slider_ = sliderObject.addComponent<Slider>();
    slider_->setRange(0.0f, 200.0f);

    controller_ = world().createObject("SoundController").addComponent<SoundController>();
    controller_->StartingStationSound = ambience_;
    controller_->RcStartSound = rideStart_;
    controller_->VertSlider = slider_;
    controller_->BgSoundObj = &background_->gameObject();
    frames(1);
  }

  // The frame gives the controller a chance to see the new value; two values set without one
  // between them would look like a single change.
  void pushSlider(float value) {
    slider_->setValue(value);
    frames(1);
  }

  AudioSource& ambience() { return *ambience_; }
  GameObject& rideStart() { return rideStart_->gameObject(); }
  GameObject& background() { return background_->gameObject(); }
  SoundController& controller() { return *controller_; }

 private:
  AudioSource* ambience_ = nullptr;
  AudioSource* rideStart_ = nullptr;
  AudioSource* background_ = nullptr;
  Slider* slider_ = nullptr;
  SoundController* controller_ = nullptr;
};

TEST_F(SoundControllerTest, TheStationMurmursUntilTheSliderMoves) {
  openLevel();
  EXPECT_TRUE(ambience().isPlaying());
  EXPECT_TRUE(controller().TempBool);
  frames(30);
  EXPECT_TRUE(ambience().isPlaying());
  EXPECT_FALSE(rideStart().activeSelf());
}

TEST_F(SoundControllerTest, TheFirstPushStopsTheStationAndStartsTheRideInThatFrame) {
  openLevel();
  // A tiny push on a range of 200: anything above zero counts as setting off.
  pushSlider(0.5f);

  EXPECT_FALSE(ambience().isPlaying());
  EXPECT_TRUE(rideStart().activeSelf());
  EXPECT_TRUE(background().activeSelf());
  EXPECT_TRUE(rideStart().getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(background().getComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(controller().TempBool);
}

TEST_F(SoundControllerTest, PullingBackToZeroLeavesTheStationQuiet) {
  openLevel();
  pushSlider(120.0f);
  pushSlider(0.0f);
  frames(30);
  EXPECT_FALSE(ambience().isPlaying());
  // The one play is from opening the level; a return to zero must not restart it.
  EXPECT_EQ(timesPlayed("stationAmbience"), 1);
}

TEST_F(SoundControllerTest, TheStationIsKeptQuietEveryFrameTheCartIsUnderWay) {
  openLevel();
  pushSlider(60.0f);
  // Restarted by hand after the first push has passed, so only a stop repeated each frame can
  // silence it.
  ambience().play();
  frames(1);
  EXPECT_FALSE(ambience().isPlaying());
}

TEST_F(SoundControllerTest, TheRideStartSoundComesOncePerLevel) {
  openLevel();
  pushSlider(60.0f);
  // Switched off by hand so that a second start would show, as the object becoming active again.
  rideStart().setActive(false);
  pushSlider(0.0f);
  pushSlider(150.0f);
  frames(10);
  EXPECT_FALSE(rideStart().activeSelf());
  EXPECT_EQ(timesPlayed("rcStart"), 1);
}

TEST_F(SoundControllerTest, WithTheSoundOffTheLevelStaysSilent) {
  soundOff();
  openLevel();
  EXPECT_FALSE(ambience().isPlaying());
  pushSlider(60.0f);
  EXPECT_FALSE(rideStart().activeSelf());
  EXPECT_FALSE(background().activeSelf());
  EXPECT_TRUE(played().empty());
}

// The one chance for the ride start sound went by while the sound was off.
TEST_F(SoundControllerTest, SwitchingTheSoundOnLaterDoesNotBringTheRideStartBack) {
  soundOff();
  openLevel();
  // This first push uses up the one-time start even though nothing sounds.
  pushSlider(60.0f);
  store().setInt("soundKey", 0);
  pushSlider(0.0f);
  pushSlider(100.0f);
  EXPECT_FALSE(rideStart().activeSelf());
  EXPECT_TRUE(played().empty());
}

TEST_F(SoundControllerTest, AMissingSliderIsNamedOnce) {
  openLevel();
  // Removed after the controller has started, so twenty frames run without it and must still give
  // a single error.
  controller().VertSlider = nullptr;
  frames(20);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(anErrorMentions("VertSlider"));
}

TEST_F(SoundControllerTest, MissingRideSoundsAreNamedAndTheRestStillHappens) {
  openLevel();
  controller().RcStartSound = nullptr;
  pushSlider(60.0f);
  EXPECT_TRUE(anErrorMentions("RcStartSound"));
  // The missing start sound must not cut short the rest of the handover.
  EXPECT_TRUE(background().activeSelf());
  EXPECT_FALSE(ambience().isPlaying());
}

}  // namespace
}  // namespace cc::test
