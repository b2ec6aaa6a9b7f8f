#pragma once

#include <string>

#include "scenes/levels/LevelData.h"
#include "state/SceneNames.h"

namespace cc {

class World;

// Builds a level scene from its data: the tracks and switch, the player's
// train ("Cart1" leading, the cars behind it coupled), the other cart and a
// waiting train where the level has them, the trigger volumes, stations and
// parking place, the level controller with its objects, the cameras, the
// speed control, the HUD and popups, the ride sounds and the scenery.
//
// A level whose data has mistakes (see LevelPlan::errors) is built as far as
// it goes, with an error line naming each mistake.
void buildLevelScene(World& world, const LevelData& level);

}  // namespace cc
