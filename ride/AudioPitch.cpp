#include "ride/AudioPitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/track/TrackPiece.h"

namespace cc {

namespace {
constexpr std::string_view kMainTrackName = "TrackMain";
constexpr std::string_view kControlName = "Control";
}  // namespace

void AudioPitch::describe(ClassBuilder<AudioPitch>& /*c*/) {}

void AudioPitch::update() {
  AudioSource* source = rumble();
  if (!source) return;
  const std::optional<float> speed = setSpeed();
  if (!speed) return;
  const std::optional<float> cap = speedCap();
  if (!cap) return;
  reportedMissing_.clear();
  // Half volume at the cap leaves room for the effects over the rumble.
  source->setVolume(*speed / (2.0f * *cap));
}

AudioSource* AudioPitch::rumble() {
  AudioSource* source = gameObject().getComponent<AudioSource>();
  if (!source) reportOnce("AudioSource on its own object");
  return source;
}

// The brake target of the main track is the speed the player asked for.
std::optional<float> AudioPitch::setSpeed() {
  GameObject* object = world().find(kMainTrackName);
  const TrackPiece* piece = object ? object->getComponent<TrackPiece>() : nullptr;
  if (!piece) {
    reportOnce("track piece \"" + std::string(kMainTrackName) + "\"");
    return std::nullopt;
  }
  return piece->brakeTargetSpeed;
}

// Read by name so that the sound does not depend on the speed control's code.
std::optional<float> AudioPitch::speedCap() {
  const std::string what = "cartMaxSpeed of SpeedControl on \"" + std::string(kControlName) + "\"";
  GameObject* control = world().find(kControlName);
  const Component* speedControl = control ? control->componentByClass("SpeedControl") : nullptr;
  const FieldInfo* field = speedControl ? speedControl->classInfo().field("cartMaxSpeed") : nullptr;
  const std::optional<double> cap =
      field ? field->get(speedControl).asNumber() : std::optional<double>();
  if (!cap) {
    reportOnce(what);
    return std::nullopt;
  }
  if (*cap <= 0.0) {
    reportOnce(what + " above 0");
    return std::nullopt;
  }
  return static_cast<float>(*cap);
}

void AudioPitch::reportOnce(const std::string& what) {
  if (what == reportedMissing_) return;
  reportMissing(what);
  reportedMissing_ = what;
}

}  // namespace cc
