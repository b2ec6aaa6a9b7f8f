#include "ride/MusicBgCheck.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"

namespace cc {

void MusicBgCheck::describe(ClassBuilder<MusicBgCheck>& /*c*/) {}

void MusicBgCheck::start() {
  const int soundKey = world().store().getInt(keys::soundKey);
  log().info("current Sound Key" + std::to_string(soundKey));
  AudioSource* music = gameObject().getComponent<AudioSource>();
  if (!music) {
    reportMissing("AudioSource on its own object");
    return;
  }
  // A source set to play on waking has already started; off means off.
  if (soundKey != 0) {
    music->stop();
  } else {
    music->play();
  }
}

}  // namespace cc
