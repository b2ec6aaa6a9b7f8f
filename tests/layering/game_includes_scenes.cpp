// A game component reaching up into the scene builders: built as the game it
// must not compile; built as the scenes it must.

#include "scenes/GameScenes.h"

[[maybe_unused]] static void (*const registerClasses)() = &cc::registerGameClasses;
