/*
 * Polls the device's back key and sends it to whichever action fits the current scene. Each frame
 * update calls Navigate, which compares the scene's name and calls that screen's own exit method,
 * loads level selection itself, or lets the main menu choose between the web view and the exit
 * popup. In a scene that is not listed the key does nothing.
 */
#include "menus/NavigateBack.h"

#include "menus/CoasterSlection.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelSelection.h"
#include "menus/Settings.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "social/WebViewController.h"
#include "state/SceneNames.h"

namespace cc {

void NavigateBack::describe(ClassBuilder<NavigateBack>& c) {
  c.op("Navigate", &NavigateBack::Navigate);
}

void NavigateBack::update() {
  Navigate();
}

void NavigateBack::Navigate() {
  // Navigate is also an op, so the key test sits here and not in update: a call from elsewhere
  // does nothing without a key press in that frame.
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
    backOnTheMenu();
  }
}

// The web view's exit page while it can load; offline (or without the
// framework) the game's own exit question.
void NavigateBack::backOnTheMenu() {
  WebViewController* webView = WebViewController::instance.get();
  const Reachability reach = world().services().reachability();
  // Both conditions are needed: a web view that exists but has no network falls through to the
  // popup.
  if (webView && reach != Reachability::NotReachable) {
    webView->BackPressedAction();
  } else {
    toggleExitPopUp();
  }
}

void NavigateBack::toggleExitPopUp() {
  ExitPopUp* popUp = require(ExitPopUp::instance, "ExitPopUp");
  if (!popUp) return;
  // The same key closes the popup it opened, by way of the popup's own No answer.
  if (popUp->isShown()) {
    popUp->NoClick();
  } else {
    popUp->Show();
  }
}

}  // namespace cc
