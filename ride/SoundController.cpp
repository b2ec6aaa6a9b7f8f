#include "ride/SoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "state/SoundSwitch.h"

namespace cc {

void SoundController::describe(ClassBuilder<SoundController>& c) {
  c.field("StartingStationSound", &SoundController::StartingStationSound)
      .field("RcStartSound", &SoundController::RcStartSound)
      .field("VertSlider", &SoundController::VertSlider)
      .field("TempBool", &SoundController::TempBool)
      .field("BgSoundObj", &SoundController::BgSoundObj)
      .op("RCStartSound", &SoundController::RCStartSound);
}

void SoundController::start() {
  if (soundIsOn(world())) {
    if (AudioSource* ambience = require(StartingStationSound, "StartingStationSound")) {
      ambience->play();
    }
  }
  TempBool = true;
}

void SoundController::update() {
  const Slider* slider = VertSlider.get();
  if (!slider) {
    if (missingSlider_.firstTime()) reportMissing("VertSlider");
    return;
  }
  if (slider->value() <= 0.0f) return;
  // Every frame the cart is under way, so that nothing brings the platform
  // back while the ride runs.
  stopStationAmbience();
  if (TempBool) {
    // Tried once per level: with the sound off at that moment the ride
    // stays without its start and background sounds.
    RCStartSound();
    TempBool = false;
  }
}

void SoundController::stopStationAmbience() {
  AudioSource* ambience = StartingStationSound.get();
  if (!ambience) {
    if (missingAmbience_.firstTime()) reportMissing("StartingStationSound");
    return;
  }
  ambience->stop();
}

// Both sources are set up to play as soon as their objects come alive.
void SoundController::RCStartSound() {
  if (!soundIsOn(world())) return;
  if (AudioSource* rideStart = require(RcStartSound, "RcStartSound")) {
    rideStart->gameObject().setActive(true);
  }
  if (GameObject* background = require(BgSoundObj, "BgSoundObj")) background->setActive(true);
}

}  // namespace cc
