#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class AudioSource;
struct FieldInfo;
class TrackPiece;

// The ride's rumble: its loudness follows the speed the player has set, from
// silent at a standstill to half volume at full speed.
//
// What it reads is found by name once and kept; it is looked for again only
// once what it kept is gone, inactive or renamed, so that a frame
// costs no search through the scene.
class AudioPitch : public Component {
  CC_COMPONENT(AudioPitch)
 public:
  static void describe(ClassBuilder<AudioPitch>& c);

  void update() override;

 private:
  std::optional<float> setSpeed();
  std::optional<float> speedCap();
  AudioSource* rumble();
  const TrackPiece* mainTrack();
  const Component* speedControl();
  // Scene errors would repeat every frame; each is written when it appears.
  void reportOnce(const std::string& what);

  Ref<AudioSource> rumble_;
  Ref<TrackPiece> mainTrack_;
  Ref<Component> speedControl_;
  const FieldInfo* capField_ = nullptr;  // of speedControl_'s class
  ReportOnce missing_;
};

}  // namespace cc
