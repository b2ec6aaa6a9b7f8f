#pragma once

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class AudioSource;
class GameObject;
class Slider;

// The level's sound track: the murmur of the station while the player is
// still standing, then the ride's start sound and background sound as soon
// as the player first pushes the speed slider.
class SoundController : public Component {
  CC_COMPONENT(SoundController)
 public:
  static void describe(ClassBuilder<SoundController>& c);

  Ref<AudioSource> StartingStationSound;
  Ref<AudioSource> RcStartSound;
  Ref<Slider> VertSlider;
  // The ride start sound is still to come.
  bool TempBool = false;
  Ref<GameObject> BgSoundObj;

  void start() override;
  void update() override;

  void RCStartSound();

 private:
  void stopStationAmbience();

  ReportOnce missingSlider_;
  ReportOnce missingAmbience_;
};

}  // namespace cc
