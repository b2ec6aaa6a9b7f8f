#pragma once

#include <string>

#include "platform/core/Component.h"

namespace cc {

class AudioSource;
class Image;

// The settings screen: the game's one sound switch ("soundKey": 0 on, 1 off,
// for clicks, menu music and ride sounds alike) and the way back to the
// garage. The switch shows its face by enabling exactly one of two images.
class Settings : public Component {
  CC_COMPONENT(Settings)
 public:
  static void describe(ClassBuilder<Settings>& c);

  static inline Ref<Settings> _instance;
  Ref<Image> music_On;
  Ref<Image> music_Off;

  void start() override;

  void MusicOff();
  void MusicOn();
  void LoadBack();
  void LoadHome();
  void LoadMenu();
  void MoreGames();
  void CheckButtons();

  // "on", "off", "both" or "none": the faces enabled now.
  std::string shownFace() const;

 private:
  void showFace(bool soundOn);
  void logSoundKey();
  AudioSource* menuMusic();
  void fadeThenLoadMenu();
};

}  // namespace cc
