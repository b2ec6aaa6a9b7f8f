/*
 * Shows the demonstration's coins, reports the page to the ad manager and moves on to the menu or
 * the upgrade scene. The chosen level travels in a static field, since loading a scene takes only
 * the scene's name. Coins change in the store first, and the label is then written again from
 * there.
 */
#include "promo/LevelSelectionSample.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/InGameSample.h"
#include "promo/SampleCoins.h"

namespace cc {

namespace {
constexpr int kVideoCoins = 1000;
}  // namespace

void LevelSelectionSample::describe(ClassBuilder<LevelSelectionSample>& c) {
  c.field("CoinsTxt", &LevelSelectionSample::CoinsTxt)
      .op("BackClick", &LevelSelectionSample::BackClick)
      .op("LevelClick", &LevelSelectionSample::LevelClick)
      .op("WatchVideoClick", &LevelSelectionSample::WatchVideoClick)
      .op("AddCoins", &LevelSelectionSample::AddCoins);
}

void LevelSelectionSample::start() {
  showCoins();
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    ads->RunActions(PageType::LvlSelection, 1, 0);
  }
}

void LevelSelectionSample::showCoins() {
  if (Text* coins = require(CoinsTxt, "CoinsTxt")) coins->setText(sampleCoinsText(world().store()));
}

void LevelSelectionSample::BackClick() {
  world().loadScene("MenuSample");
}

void LevelSelectionSample::LevelClick(int level) {
  // Set before the load, so the next scene's components find the new level as they start.
  InGameSample::CurrentLvl = level;
  world().loadScene("UpgradeSample");
}

// Pays into the game's own balance, as every rewarded video does.
void LevelSelectionSample::WatchVideoClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    ads->ShowRewardVideo(kVideoCoins, RewardType::Coins);
  }
}

void LevelSelectionSample::AddCoins(int value) {
  // Stored first, because showCoins reads the balance back from the store: 100 held and 1000 added
  // show as "Coins:1100".
  addSampleCoins(world().store(), value);
  showCoins();
  log().info("------ Menu Watched video successfully");
}

}  // namespace cc
