#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace cc {

class AudioSource;

// The ride's rumble: its loudness follows the speed the player has set, from
// silent at a standstill to half volume at full speed.
class AudioPitch : public Component {
  CC_COMPONENT(AudioPitch)
 public:
  static void describe(ClassBuilder<AudioPitch>& c);

  void update() override;

 private:
  std::optional<float> setSpeed();
  std::optional<float> speedCap();
  AudioSource* rumble();
  // Scene errors would repeat every frame; each is written when it appears.
  void reportOnce(const std::string& what);

  std::string reportedMissing_;
};

}  // namespace cc
