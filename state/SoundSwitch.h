#pragma once

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"

namespace cc {

// Whether the player has the game's sounds on: the Settings switch stores 0
// in "soundKey" for on, anything else for off.
inline bool soundIsOn(World& world) {
  return world.store().getInt(keys::soundKey) == 0;
}

}  // namespace cc
