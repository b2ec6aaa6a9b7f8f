/*
 * Shows the demonstration's coins, reports the page to the ad manager and leads back to level
 * selection or on into the in-game scene. Coins are written to the store and the label is then
 * filled from it, so the two agree after AddCoins.
 */
#include "promo/UpgradeSample.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/SampleCoins.h"

namespace cc {

namespace {
constexpr int kVideoCoins = 1000;
}  // namespace

void UpgradeSample::describe(ClassBuilder<UpgradeSample>& c) {
  c.field("CoinsTxt", &UpgradeSample::CoinsTxt)
      .op("BackClick", &UpgradeSample::BackClick)
      .op("CarClick", &UpgradeSample::CarClick)
      .op("WatchVideoClick", &UpgradeSample::WatchVideoClick)
      .op("AddCoins", &UpgradeSample::AddCoins);
}

void UpgradeSample::start() {
  showCoins();
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    // A fixed 1 goes where the level-failed popup passes its level; the level chosen earlier isn't
    // used here.
    ads->RunActions(PageType::Upgrade, 1, 0);
  }
}

void UpgradeSample::showCoins() {
  if (Text* coins = require(CoinsTxt, "CoinsTxt")) coins->setText(sampleCoinsText(world().store()));
}

void UpgradeSample::BackClick() {
  world().loadScene("LevelSelectionSample");
}

void UpgradeSample::CarClick() {
  world().loadScene("InGameSample");
}

// Pays into the game's own balance, as every rewarded video does.
void UpgradeSample::WatchVideoClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    ads->ShowRewardVideo(kVideoCoins, RewardType::Coins);
  }
}

void UpgradeSample::AddCoins(int value) {
  // Must come before showCoins, which reads the store: adding 1000 to 100 shows "Coins:1100".
  addSampleCoins(world().store(), value);
  showCoins();
  log().info("------ Menu Watched video successfully");
}

}  // namespace cc
