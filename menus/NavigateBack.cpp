#include "menus/NavigateBack.h"

#include "menus/CoasterSlection.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelSelection.h"
#include "menus/Settings.h"
#include "platform/core/World.h"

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
  if (scene == "CoasterSelection") {
    if (auto* garage = require(CoasterSlection::_instance, "CoasterSlection")) {
      garage->LoadLevelSeletion();
    }
  } else if (scene == "LevelSelection") {
    if (auto* levels = require(LevelSelection::_instance, "LevelSelection")) levels->LoadMenu();
  } else if (scene == "LevelComplete" || scene == "LevelFailed") {
    world().loadScene("LevelSelection");
  } else if (scene == "Settings") {
    if (auto* settings = require(Settings::_instance, "Settings")) settings->LoadBack();
  } else if (scene == "Menu") {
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
