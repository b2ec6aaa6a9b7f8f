#include "social/SocialBtnsController.h"

#include <string>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

constexpr int kNetworkCount = 4;

}  // namespace

void SocialBtnsController::describe(ClassBuilder<SocialBtnsController>& c) {
  c.staticField("instance", &SocialBtnsController::instance)
      .field("FacebookBtn", &SocialBtnsController::FacebookBtn)
      .field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
      .field("TwitterBtn", &SocialBtnsController::TwitterBtn)
      .field("InstagramBtn", &SocialBtnsController::InstagramBtn)
      .field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
      .field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
      .field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
      .field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
      .field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
      .field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
      .field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
      .field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
      .field("BtnType", &SocialBtnsController::BtnType)
      .field("IsFoundPossibility", &SocialBtnsController::IsFoundPossibility)
      .op("Open", &SocialBtnsController::Open)
      .op("Close", &SocialBtnsController::Close)
      .op("hideAllBtns", &SocialBtnsController::hideAllBtns)
      .op("GetBtnDisplay", &SocialBtnsController::GetBtnDisplay)
      .op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
      .op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
      .op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
      .op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}

// The table order is the rotation order and the value of "ScocialBtnType".
std::array<SocialBtnsController::Network, 4> SocialBtnsController::networks() {
  return {{
      {&FacebookBtn, "FacebookBtn", &FBCoinsTxt, "FBCoinsTxt", &FBRewardCoins, keys::facebookUsed},
      {&YoutubeBtn, "YoutubeBtn", &YoutubeCoinsTxt, "YoutubeCoinsTxt", &YoutubeRewardCoins,
       keys::youtubeUsed},
      {&TwitterBtn, "TwitterBtn", &TwitterCoinsTxt, "TwitterCoinsTxt", &TwitterRewardCoins,
       keys::twitterUsed},
      {&InstagramBtn, "InstagramBtn", &InstagramCoinsTxt, "InstagramCoinsTxt",
       &InstagramRewardCoins, keys::instagramUsed},
  }};
}

void SocialBtnsController::awake() {
  instance = this;
}

void SocialBtnsController::onEnable() {
  Open();
}

void SocialBtnsController::Open() {
  if (!gameObject().activeSelf()) {
    // Becoming active opens it (onEnable): one display, not two.
    gameObject().setActive(true);
    return;
  }
  for (const Network& network : networks()) {
    if (Text* coins = require(*network.coinsText, network.coinsTextName)) {
      coins->setText(std::to_string(*network.reward));
    }
  }
  BtnType = storedBtnType();
  hideAllBtns();
  GetBtnDisplay();
}

void SocialBtnsController::Close() {
  gameObject().setActive(false);
}

void SocialBtnsController::hideAllBtns() {
  for (const Network& network : networks()) {
    if (GameObject* button = require(*network.button, network.buttonName)) {
      button->setActive(false);
    }
  }
}

void SocialBtnsController::GetBtnDisplay() {
  const std::array<Network, 4> rows = networks();
  // Each pass either shows a button or moves the pointer on by one, and at
  // least one network is not followed: the fifth pass at the latest finds it.
  for (int pass = 0; pass <= kNetworkCount; ++pass) {
    hideAllBtns();
    IsFoundPossibility = false;
    bool anyLeft = false;
    for (const Network& network : rows) anyLeft = anyLeft || !isFollowed(network.usedKey);
    if (!anyLeft) return;
    BtnType = storedBtnType();
    const Network& candidate = rows[BtnType];
    if (!isFollowed(candidate.usedKey)) {
      if (GameObject* button = require(*candidate.button, candidate.buttonName)) {
        button->setActive(true);
      }
      IsFoundPossibility = true;
    }
    ++BtnType;
    if (IsFoundPossibility) {
      // May rest at 4 after Instagram: the next display wraps to Facebook.
      world().store().setInt(keys::socialButtonType, BtnType);
      return;
    }
    if (BtnType >= kNetworkCount) BtnType = 0;
    world().store().setInt(keys::socialButtonType, BtnType);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager* manager = require(AdManager::instance, "AdManager"))
    manager->FBLike(FBRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager* manager = require(AdManager::instance, "AdManager")) {
    manager->YoutubeSubscribe(YoutubeRewardCoins);
  }
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  if (AdManager* manager = require(AdManager::instance, "AdManager")) {
    manager->TwitterFollow(TwitterRewardCoins);
  }
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  if (AdManager* manager = require(AdManager::instance, "AdManager")) {
    manager->InstagramFollow(InstagramRewardCoins);
  }
  GetBtnDisplay();
}

bool SocialBtnsController::isFollowed(std::string_view usedKey) const {
  return world().store().getString(usedKey, "false") != "false";
}

// A pointer outside 0 to 3 shows nothing and wraps to 0 on the way (4 after
// Instagram, 7 from an old save), so it is taken as 0 at once: the same
// button shows, and a damaged negative or huge value can't walk the
// rotation for ever or overflow.
int SocialBtnsController::storedBtnType() const {
  const int stored = world().store().getInt(keys::socialButtonType, 0);
  return stored >= 0 && stored < kNetworkCount ? stored : 0;
}

}  // namespace cc
