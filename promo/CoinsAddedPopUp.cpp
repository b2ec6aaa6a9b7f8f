/*
 * Shows a reward page with a thank-you line and a coin amount, and offers another video for more
 * coins. awake records where the popup rests and hides the page; each Open then hands that
 * position to the slide, so awake has to run first. A rewarded video comes back through a
 * callback, which adds the coins, shows the amount and closes the page.
 */
#include "promo/CoinsAddedPopUp.h"

#include <string>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/CallbacksController.h"
#include "promo/PopUpSlide.h"

namespace cc {

namespace {

constexpr double kCloseButtonSeconds = 0.5;
// Counted from Open, the button is at full size after 3 seconds: 2.5 of waiting and 0.5 of
// growing.
constexpr double kCloseButtonDelay = 2.5;

// The thank-you line for a reward kind; null keeps the line as it is.
const char* thanksFor(RewardDescType kind) {
  switch (kind) {
    case RewardDescType::WatchVideo:
      return "Thank you for Watching!";
    case RewardDescType::Sharing:
      return "Thank you for Sharing!";
    case RewardDescType::Rating:
      return "Thank you for Rating!";
    case RewardDescType::Notification:
    case RewardDescType::Other:
      // Empty is not null: Open still writes it, which clears the line left by an earlier reward.
      return "";
    case RewardDescType::WelcomeGift:
      return nullptr;
  }
  // Reached only by a value outside the enumerators, which then leaves the line alone as
  // WelcomeGift does.
  return nullptr;
}

}  // namespace

void CoinsAddedPopUp::describe(ClassBuilder<CoinsAddedPopUp>& c) {
  c.staticField("instance", &CoinsAddedPopUp::instance)
      .field("PopUp", &CoinsAddedPopUp::PopUp)
      .field("CloseBtn", &CoinsAddedPopUp::CloseBtn)
      .field("Desc", &CoinsAddedPopUp::Desc)
      .field("RewardDesc", &CoinsAddedPopUp::RewardDesc)
      .property("isShown", &CoinsAddedPopUp::isShown)
      .op("Open", &CoinsAddedPopUp::Open)
      .op("Close", &CoinsAddedPopUp::Close)
      .op("WatchVideoClick", &CoinsAddedPopUp::WatchVideoClick);
}

void CoinsAddedPopUp::awake() {
  instance = this;
  // Read once, before a slide has moved the popup; a position taken during a slide would not be
  // the resting one.
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  gameObject().setActive(false);
}

void CoinsAddedPopUp::Open(int Coins, RewardDescType rewardType) {
  gameObject().setActive(true);
  if (const char* thanks = thanksFor(rewardType)) {
    if (Text* desc = require(Desc, "Desc")) desc->setText(thanks);
  }
  if (Text* reward = require(RewardDesc, "RewardDesc")) {
    reward->setText("Your reward " + std::to_string(Coins) + " Coins");
  }
  slideIn();
  growCloseButton();
}

void CoinsAddedPopUp::slideIn() {
  GameObject* popUp = require(PopUp, "PopUp");
  if (!popUp) return;
  slideInFromAbove(world(), *popUp, popUpRest_);
}

// The close button grows in a while after the popup, so the player reads
// the reward first.
void CoinsAddedPopUp::growCloseButton() {
  GameObject* close = require(CloseBtn, "CloseBtn");
  if (!close) return;
  Tweens& tweens = world().system<Tweens>();
  // A reopening within those 3 seconds can meet the earlier tween. It is cancelled and the scale
  // put back to 1, because scaleFrom is given only the starting size and a half-grown button would
  // be a wrong end size.
  tweens.cancel(*close);
  close->transform().setLocalScale(glm::vec3(1.0f));
  tweens.scaleFrom(*close, glm::vec3(0.0f), kCloseButtonSeconds)
      .delay(kCloseButtonDelay)
      .ease(Ease::Spring);
}

void CoinsAddedPopUp::Close() {
  gameObject().setActive(false);
}

void CoinsAddedPopUp::WatchVideoClick() {
  AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  // The callback may run after the popup is gone, so it holds a Ref and checks it instead of
  // capturing a bare this.
  manager->ShowRewardVideoWithCallback([self = Ref<CoinsAddedPopUp>(this)](bool rewarded) {
    CoinsAddedPopUp* popUp = self.get();
    if (rewarded && popUp) popUp->paidForAnotherVideo();
  });
}

void CoinsAddedPopUp::paidForAnotherVideo() {
  AdManager* manager = require(AdManager::instance, "AdManager");
  CallbacksController* callbacks = require(CallbacksController::instance, "CallbacksController");
  // Both are checked before coins are added, so a missing one leaves the popup open and nothing
  // paid.
  if (!manager || !callbacks) return;
  const int coins = manager->RewardToWatchAnotherVideo;
  callbacks->AddCoins(coins, RewardDescType::WatchVideo, RewardType::WatchVideoAgain);
  manager->ShowToast(std::to_string(coins) + " coins added successfully");
  Close();
  manager->ShowToast(std::to_string(coins) + " Coins added successfully");
}

bool CoinsAddedPopUp::isShown() const {
  return gameObject().activeSelf();
}

}  // namespace cc
