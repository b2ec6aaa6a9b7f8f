/*
 * Shows a hidden popup for a failed level, then leaves it by loading the menu or reloading the
 * current scene. The panel's resting position is read once on waking, and each opening slides the
 * panel back to it before the ad manager hears of the page.
 */
#include "promo/LevelFailSample.h"

#include "platform/core/World.h"
#include "promo/AdManager.h"
#include "promo/InGameSample.h"
#include "promo/PopUpSlide.h"

namespace cc {

void LevelFailSample::describe(ClassBuilder<LevelFailSample>& c) {
  c.field("PopUp", &LevelFailSample::PopUp)
      .op("Open", &LevelFailSample::Open)
      .op("CloseClick", &LevelFailSample::CloseClick)
      .op("RetryClick", &LevelFailSample::RetryClick);
}

void LevelFailSample::awake() {
  // Read before any slide moves the panel; a later reading could catch it part-way down.
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  gameObject().setActive(false);
}

void LevelFailSample::Open() {
  gameObject().setActive(true);
  if (GameObject* popUp = require(PopUp, "PopUp")) slideInFromAbove(world(), *popUp, popUpRest_);
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    ads->RunActions(PageType::LF, InGameSample::CurrentLvl, 0);
  }
}

void LevelFailSample::CloseClick() {
  world().loadScene("MenuSample");
}

void LevelFailSample::RetryClick() {
  world().reloadScene();
}

}  // namespace cc
