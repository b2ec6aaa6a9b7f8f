/*
 * Connects the menu and result screens to the rest of the game through two lists: scene names
 * paired with their builder functions, and component classes to be described in advance. The
 * builders are only handed over here, not called.
 */
#include "scenes/menus/MenuScenes.h"

#include "level/LevelComplete.h"
#include "level/LevelCompleteCoinCount.h"
#include "level/LevelFailed.h"
#include "menus/BgFade.h"
#include "menus/CarPriceLabel.h"
#include "menus/CoasterSlection.h"
#include "menus/CurrentCoasterCart.h"
#include "menus/ExitPopUp.h"
#include "menus/FireworkBursts.h"
#include "menus/FullScreenController.h"
#include "menus/LevelSelection.h"
#include "menus/LoadCurrentCart.h"
#include "menus/LoadCurrentLevel.h"
#include "menus/Loading.h"
#include "menus/LockedLevelNudge.h"
#include "menus/MainMenu.h"
#include "menus/NavigateBack.h"
#include "menus/Settings.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Scenes.h"
#include "scenes/menus/MenuScreens.h"
#include "state/SceneNames.h"

namespace cc {

// The registry takes scenes in call order, and that order gives the build positions. The start
// scene must therefore already be in the registry, at position 0, when this runs; a new menu scene
// belongs after the first line, so that the main menu keeps position 1.
void addMenuScenes(SceneRegistry& scenes) {
  scenes.add(scenenames::kMenu, menu::buildMenu);
  scenes.add(scenenames::kLoading, menu::buildLoading);
  scenes.add(scenenames::kLevelSelection, menu::buildLevelSelection);
  scenes.add(scenenames::kCoasterSelection, menu::buildCoasterSelection);
  scenes.add(scenenames::kSettings, menu::buildSettings);
  scenes.add(scenenames::kLevelComplete, menu::buildLevelComplete);
  scenes.add(scenenames::kLevelFailed, menu::buildLevelFailed);
}

// Each class is named by its own line, so a new menu class with static fields needs one too if a
// new run is to reset them.
void registerMenuClasses() {
  registerClass<BgFade>();
  registerClass<CoasterSlection>();
  registerClass<CarPriceLabel>();
  registerClass<LockedLevelNudge>();
  registerClass<FireworkBursts>();
  registerClass<CurrentCoasterCart>();
  registerClass<ExitPopUp>();
  registerClass<FullScreenController>();
  registerClass<LevelComplete>();
  registerClass<LevelCompleteCoinCount>();
  registerClass<LevelFailed>();
  registerClass<LevelSelection>();
  registerClass<LoadCurrentCart>();
  registerClass<LoadCurrentLevel>();
  registerClass<Loading>();
  registerClass<MainMenu>();
  registerClass<NavigateBack>();
  registerClass<Settings>();
}

}  // namespace cc
