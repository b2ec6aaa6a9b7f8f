/*
 * Connects level numbers to their data and scenes. Each scene is registered with a function that
 * makes its level's data and hands it to the builder, so the data is made when the scene is built,
 * not when it is registered. A separate step registers the component classes.
 */
#include "scenes/levels/LevelScenes.h"

#include <string>

#include "level/CanvasButtonEvents.h"
#include "level/CartCollisionCheck.h"
#include "level/CartFreezer.h"
#include "level/CartJointCheck.h"
#include "level/CartPhysicChanger.h"
#include "level/CartTriggerCheck.h"
#include "level/OtherCartWarning.h"
#include "level/WreckDebris.h"
#include "level/WreckEffects.h"
#include "menus/CurrentCoasterCart.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Scenes.h"
#include "platform/render/Environment.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrackRenderer.h"
#include "platform/ui/UIRect.h"
#include "ride/BystanderStroll.h"
#include "ride/LeverHint.h"
#include "ride/SpeedControl.h"
#include "scenes/levels/LevelScene.h"
#include "scenes/levels/Levels.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"

namespace cc {

LevelData levelData(int number) {
  using Maker = LevelData (*)();
  // Level n sits at index n - 1. A raised level count without a new maker would leave a null entry
  // that the range check lets through.
  static constexpr Maker kLevels[rules::kLevelCount] = {
      level01, level02, level03, level04, level05, level06, level07, level08,
      level09, level10, level11, level12, level13, level14, level15};
  // Numbers such as 0 or 16 stop here, before they can index outside the table.
  if (number < 1 || number > rules::kLevelCount) return {};
  return kLevels[number - 1]();
}

void addLevelScenes(SceneRegistry& scenes) {
  for (int number = 1; number <= rules::kLevelCount; ++number) {
    scenes.add(scenenames::level(number),
               [number](World& world) { buildLevelScene(world, levelData(number)); });
  }
}

// A further component class that needs this treatment gets its own line here.
void registerLevelClasses() {
  registerClass<CartTriggerCheck>();
  registerClass<CartJointCheck>();
  registerClass<CartCollisionCheck>();
  registerClass<CartFreezer>();
  registerClass<WreckDebris>();
  registerClass<CartPhysicChanger>();
  registerClass<WreckEffects>();
  registerClass<ParticleEmitter>();
  registerClass<CanvasButtonEvents>();
  registerClass<LeverHint>();
  registerClass<BystanderStroll>();
  registerClass<OtherCartWarning>();
  registerClass<SpeedControl>();
  registerClass<CurrentCoasterCart>();
  registerClass<ShapeRenderer>();
  registerClass<TrackRenderer>();
  registerClass<Environment>();
  registerClass<UIRect>();
}

}  // namespace cc
