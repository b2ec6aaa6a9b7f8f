#pragma once

#include "scenes/levels/LevelData.h"
#include "state/GameRules.h"

namespace cc {

class SceneRegistry;

// Appends the level scenes "Level1" to "Level15", in that order.
void addLevelScenes(SceneRegistry& scenes);

// The data of level `number` (1 to 15); an empty level for any other number.
LevelData levelData(int number);

// Describes the component classes the level scenes use beyond the game's
// common ones, so that a new run resets their statics and scripts reach them.
void registerLevelClasses();

}  // namespace cc
