/*
 * Connects the demonstration menu's buttons to the ad manager, the ad adapter and the Facebook
 * controller. Each handler looks its controller up at the moment of the press and does nothing if
 * it isn't there, so the menu works in a scene that lacks some of them. Only the video started by
 * WatchVideoClick comes back to this class: its callback credits the sample balance, rewrites the
 * label and opens the thank-you popup.
 */
#include "promo/MenuSample.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "promo/AdController.h"
#include "promo/AdManager.h"
#include "promo/CoinsAddedPopUp.h"
#include "promo/SampleCoins.h"
#include "social/FacebookController.h"

namespace cc {

namespace {
constexpr int kVideoCoins = 1000;
// Each press submits this same score; no played level is involved.
constexpr int kSampleScore = 1000;
}  // namespace

void MenuSample::describe(ClassBuilder<MenuSample>& c) {
  c.field("CoinsTxt", &MenuSample::CoinsTxt)
      .op("PlayClick", &MenuSample::PlayClick)
      .op("WatchVideoClick", &MenuSample::WatchVideoClick)
      .op("LeaderBoardsClick", &MenuSample::LeaderBoardsClick)
      .op("AchievementsClick", &MenuSample::AchievementsClick)
      .op("MoreGamesClick", &MenuSample::MoreGamesClick)
      .op("FBLogInClick", &MenuSample::FBLogInClick)
      .op("FBShareClick", &MenuSample::FBShareClick)
      .op("SubmitScoreClick", &MenuSample::SubmitScoreClick)
      .op("ShowAdClick", &MenuSample::ShowAdClick)
      .op("ShowRewardVideoClick", &MenuSample::ShowRewardVideoClick)
      .op("IronSourceLoadClick", &MenuSample::IronSourceLoadClick)
      .op("IronSourceInterstitialClick", &MenuSample::IronSourceInterstitialClick)
      .op("IronSourceVideoClick", &MenuSample::IronSourceVideoClick);
}

void MenuSample::start() {
  showCoins();
  // The level-failed popup passes its level as the second argument; the menu has none and passes a
  // fixed 1.
  if (AdManager* ads = require(AdManager::instance, "AdManager"))
    ads->RunActions(PageType::Menu, 1, 0);
}

// Reads the store every time instead of keeping a copy, so it must be called after each change to
// the balance.
void MenuSample::showCoins() {
  if (Text* coins = require(CoinsTxt, "CoinsTxt")) coins->setText(sampleCoinsText(world().store()));
}

void MenuSample::PlayClick() {
  world().loadScene("LevelSelectionSample");
}

void MenuSample::WatchVideoClick() {
  AdManager* ads = require(AdManager::instance, "AdManager");
  if (!ads) return;
  // The callback outlives this call, so it holds a Ref and not a bare `this`. If the menu has gone
  // by the time the video ends, or the video paid nothing, no coins are added and no popup opens.
  ads->ShowRewardVideoWithCallback([self = Ref<MenuSample>(this)](bool rewarded) {
    if (MenuSample* menu = self.get(); menu && rewarded) menu->watchedVideo();
  });
}

// The balance is stored before the label is written, since showCoins reads it from the store: a
// first balance of 100 becomes 1100. The popup comes last and is optional; without it the coins
// are still credited.
void MenuSample::watchedVideo() {
  addSampleCoins(world().store(), kVideoCoins);
  showCoins();
  log().info("------ Menu Watched video successfully");
  if (CoinsAddedPopUp* popUp = require(CoinsAddedPopUp::instance, "CoinsAddedPopUp")) {
    popUp->Open(kVideoCoins, RewardDescType::WatchVideo);
  }
}

void MenuSample::LeaderBoardsClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) ads->ShowLeaderBoards();
}

void MenuSample::AchievementsClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) ads->ShowAchievements();
}

void MenuSample::MoreGamesClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) ads->ShowMoreGames();
}

void MenuSample::FBLogInClick() {
  if (auto* facebook = require(FacebookController::instance, "FacebookController")) {
    facebook->FBLogIn();
  }
}

void MenuSample::FBShareClick() {
  if (auto* facebook = require(FacebookController::instance, "FacebookController")) {
    facebook->FBShare();
  }
}

void MenuSample::SubmitScoreClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) ads->SubmitScore(kSampleScore);
}

void MenuSample::ShowAdClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) ads->ShowAd();
}

void MenuSample::ShowRewardVideoClick() {
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    // Unlike WatchVideoClick, this passes no callback: the reward type tells the manager what to
    // pay, and neither the sample balance nor the label is touched here.
    ads->ShowRewardVideo(kVideoCoins, RewardType::Coins);
  }
}

void MenuSample::IronSourceLoadClick() {
  // The three IronSource buttons call the adapter directly, not through the ad manager as
  // ShowAdClick does.
  if (AdController* ads = require(AdController::instance, "AdController")) {
    ads->LoadIronSourceInterstitial();
  }
}

void MenuSample::IronSourceInterstitialClick() {
  if (AdController* ads = require(AdController::instance, "AdController")) {
    ads->ShowIronSourceInterstitial();
  }
}

void MenuSample::IronSourceVideoClick() {
  if (AdController* ads = require(AdController::instance, "AdController")) {
    ads->ShowIronSourceRewardVideo();
  }
}

}  // namespace cc
