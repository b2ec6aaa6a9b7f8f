/*
 * Runs a demonstration level: it shows the level number, reports the page to the ad manager and
 * opens one of two popups on a button press. start locks both buttons and schedules EnableButtons
 * to unlock them 3 seconds later. CurrentLvl is static, so it outlives the scene reload with which
 * LevelCompleteSample moves on to the next level.
 */
#include "promo/InGameSample.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/LevelCompleteSample.h"
#include "promo/PreLFPage.h"

namespace cc {

namespace {
constexpr double kButtonsLockedSeconds = 3.0;
}  // namespace

void InGameSample::describe(ClassBuilder<InGameSample>& c) {
  c.staticField("CurrentLvl", &InGameSample::CurrentLvl)
      .field("LevelTxt", &InGameSample::LevelTxt)
      .field("LevelCompleteBtn", &InGameSample::LevelCompleteBtn)
      .field("LevelFailBtn", &InGameSample::LevelFailBtn)
      .field("completePopUp", &InGameSample::completePopUp)
      .field("preLevelFailedPopUp", &InGameSample::preLevelFailedPopUp)
      .op("EnableButtons", &InGameSample::EnableButtons)
      .op("LevelCompleteClick", &InGameSample::LevelCompleteClick)
      .op("LevelFailClick", &InGameSample::LevelFailClick);
}

void InGameSample::start() {
  if (Text* level = require(LevelTxt, "LevelTxt"))
    level->setText("Level" + std::to_string(CurrentLvl));
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    // The last argument is where LevelCompleteSample passes its score; a level that has just
    // started passes 0.
    ads->RunActions(PageType::InGame, CurrentLvl, 0);
  }
  setButtonsInteractable(false);
  invoke("EnableButtons", kButtonsLockedSeconds);
}

void InGameSample::setButtonsInteractable(bool interactable) {
  // Each button is checked on its own, so a missing one doesn't keep the other from being locked
  // or unlocked.
  if (Button* complete = require(LevelCompleteBtn, "LevelCompleteBtn")) {
    complete->setInteractable(interactable);
  }
  if (Button* fail = require(LevelFailBtn, "LevelFailBtn")) fail->setInteractable(interactable);
}

void InGameSample::EnableButtons() {
  setButtonsInteractable(true);
}

void InGameSample::LevelCompleteClick() {
  if (LevelCompleteSample* popUp = require(completePopUp, "completePopUp")) popUp->Open();
}

void InGameSample::LevelFailClick() {
  if (PreLFPage* popUp = require(preLevelFailedPopUp, "preLevelFailedPopUp")) popUp->Open();
}

}  // namespace cc
