#include "ride/AudioPitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/track/TrackPiece.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// Whether World::find could still give the object that was found by `name`:
// it is alive, active and still so named.
bool stillFindable(const Component* component, std::string_view name) {
  return component && component->gameObject().activeInHierarchy() &&
         component->gameObject().name() == name;
}
}  // namespace

void AudioPitch::describe(ClassBuilder<AudioPitch>& /*c*/) {}

void AudioPitch::update() {
  AudioSource* source = rumble();
  if (!source) return;
  const std::optional<float> speed = setSpeed();
  if (!speed) return;
  const std::optional<float> cap = speedCap();
  if (!cap) return;
  missing_.reset();
  // Half volume at the cap leaves room for the effects over the rumble.
  source->setVolume(*speed / (2.0f * *cap));
}

AudioSource* AudioPitch::rumble() {
  if (!rumble_) rumble_ = gameObject().getComponent<AudioSource>();
  AudioSource* source = rumble_.get();
  if (!source) reportOnce("AudioSource on its own object");
  return source;
}

const TrackPiece* AudioPitch::mainTrack() {
  if (!stillFindable(mainTrack_.get(), names::kMainTrack)) {
    GameObject* object = world().find(names::kMainTrack);
    mainTrack_ = object ? object->getComponent<TrackPiece>() : nullptr;
  }
  return mainTrack_.get();
}

const Component* AudioPitch::speedControl() {
  if (!stillFindable(speedControl_.get(), names::kControl)) {
    GameObject* control = world().find(names::kControl);
    speedControl_ = control ? control->componentByClass("SpeedControl") : nullptr;
    const Component* found = speedControl_.get();
    capField_ = found ? found->classInfo().field("cartMaxSpeed") : nullptr;
  }
  return speedControl_.get();
}

// The brake target of the main track is the speed the player asked for.
std::optional<float> AudioPitch::setSpeed() {
  const TrackPiece* piece = mainTrack();
  if (!piece) {
    reportOnce("track piece \"" + std::string(names::kMainTrack) + "\"");
    return std::nullopt;
  }
  return piece->brakeTargetSpeed;
}

// Read by name so that the sound does not depend on the speed control's code.
std::optional<float> AudioPitch::speedCap() {
  const Component* control = speedControl();
  const std::optional<double> cap =
      control && capField_ ? capField_->get(control).asNumber() : std::optional<double>();
  if (!cap || *cap <= 0.0) {
    const std::string what =
        "cartMaxSpeed of SpeedControl on \"" + std::string(names::kControl) + "\"";
    reportOnce(cap ? what + " above 0" : what);
    return std::nullopt;
  }
  return static_cast<float>(*cap);
}

void AudioPitch::reportOnce(const std::string& what) {
  if (missing_.firstTime(what)) reportMissing(what);
}

}  // namespace cc
