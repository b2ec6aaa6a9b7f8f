#pragma once

#include "platform/store/KeyValueStore.h"

namespace cc {

class World;

// A strip along the bottom of the window, over every screen for the whole run, that tells
// the player their progress is not being saved and why (a full disk, a write-protected
// save, another copy of the game on the same save). Nothing is added while saving works.
void showSaveWarning(World& world, const SaveStatus& status);

}  // namespace cc
