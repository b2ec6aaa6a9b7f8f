#include "scenes/menus/MenuScenes.h"

#include "level/LevelComplete.h"
#include "level/LevelFailed.h"
#include "menus/BgFade.h"
#include "menus/CoasterSlection.h"
#include "menus/CurrentCoasterCart.h"
#include "menus/ExitPopUp.h"
#include "menus/FullScreenController.h"
#include "menus/LevelSelection.h"
#include "menus/LoadCurrentCart.h"
#include "menus/LoadCurrentLevel.h"
#include "menus/Loading.h"
#include "menus/MainMenu.h"
#include "menus/NavigateBack.h"
#include "menus/Settings.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Scenes.h"
#include "scenes/menus/MenuScreens.h"

namespace cc {

void addMenuScenes(SceneRegistry& scenes) {
  scenes.add("Menu", menu::buildMenu);
  scenes.add("Loading", menu::buildLoading);
  scenes.add("LevelSelection", menu::buildLevelSelection);
  scenes.add("CoasterSelection", menu::buildCoasterSelection);
  scenes.add("Settings", menu::buildSettings);
  scenes.add("LevelComplete", menu::buildLevelComplete);
  scenes.add("LevelFailed", menu::buildLevelFailed);
}

void registerMenuClasses() {
  registerClass<BgFade>();
  registerClass<CoasterSlection>();
  registerClass<CurrentCoasterCart>();
  registerClass<ExitPopUp>();
  registerClass<FullScreenController>();
  registerClass<LevelComplete>();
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
