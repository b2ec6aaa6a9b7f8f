// The engine reaching up into the game: built as the engine's core it must not
// compile; built as the game it must.

#include "level/GameManager.h"

static_assert(sizeof(cc::GameManager) > 0);
