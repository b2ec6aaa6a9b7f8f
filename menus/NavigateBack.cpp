#include "menus/NavigateBack.h"

#include "menus/CoasterSlection.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelSelection.h"
#include "menus/Settings.h"
#include "platform/core/World.h"
#include "state/SceneNames.h"

namespace cc {

void NavigateBack::describe(ClassBuilder<NavigateBack>& c) {
  c.op("Navigate", &NavigateBack::Navigate);
}

void NavigateBack::update() {
  Navigate();
}

void NavigateBack::Navigate() {
  if (!world().input().backKeyDown()) return;
  const std::string& scene = world().sceneName();
  if (scene == scenenames::kCoasterSelection) {
    if (auto* garage = require(CoasterSlection::_instance, "CoasterSlection")) {
      garage->LoadLevelSeletion();
    }
  } else if (scene == scenenames::kLevelSelection) {
    if (auto* levels = require(LevelSelection::_instance, "LevelSelection")) levels->LoadMenu();
  } else if (scene == scenenames::kLevelComplete || scene == scenenames::kLevelFailed) {
    world().loadScene(scenenames::kLevelSelection);
  } else if (scene == scenenames::kSettings) {
    if (auto* settings = require(Settings::_instance, "Settings")) settings->LoadBack();
  } else if (scene == scenenames::kMenu) {
    toggleExitPopUp();
  }
}

void NavigateBack::toggleExitPopUp() {
  ExitPopUp* popUp = require(ExitPopUp::instance, "ExitPopUp");
  if (!popUp) return;
  if (popUp->isShown()) {
    popUp->NoClick();
  } else {
    popUp->Show();
  }
}

}  // namespace cc
