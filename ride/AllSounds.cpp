/*
 * Plays one of a list of audio sources by index; start publishes the object in _instance.
 */
#include "ride/AllSounds.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "state/SoundSwitch.h"

namespace cc {

void AllSounds::describe(ClassBuilder<AllSounds>& c) {
  c.field("allSounds", &AllSounds::allSounds)
      .staticField("_instance", &AllSounds::_instance)
      .op("PlayClip", &AllSounds::PlayClip);
}

void AllSounds::start() {
  _instance = this;
}

void AllSounds::PlayClip(int indx) {
  if (!soundIsOn(world())) return;
  const std::string entry = "allSounds[" + std::to_string(indx) + "]";
  // With three sounds the valid indices are 0 to 2. The sign is tested too, since the cast to
  // size_t below would turn -1 into a huge index.
  if (indx < 0 || indx >= static_cast<int>(allSounds.size())) {
    log().error("AllSounds on '" + gameObject().name() + "': no sound " + entry + " (it has " +
                std::to_string(allSounds.size()) + ")");
    return;
  }
  if (AudioSource* sound = require(allSounds[static_cast<size_t>(indx)], entry)) sound->play();
}

}  // namespace cc
