/*
 * Runs the welcome gift from its opening to the step that lets the launch go on. A claim credits
 * the coins once, turns the button off and then goes through Close, which hides the page and asks
 * the manager to load the first scene. Closing without a claim takes the same way on, so the
 * launch doesn't depend on the gift being taken.
 */
#include "promo/WelcomeGiftPage.h"

#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/CallbacksController.h"
#include "promo/PopUpSlide.h"

namespace cc {

void WelcomeGiftPage::describe(ClassBuilder<WelcomeGiftPage>& c) {
  c.staticField("instance", &WelcomeGiftPage::instance)
      .field("PopUp", &WelcomeGiftPage::PopUp)
      .field("ClaimBtn", &WelcomeGiftPage::ClaimBtn)
      .field("Desc", &WelcomeGiftPage::Desc)
      .field("PrivacyPolicyUrl", &WelcomeGiftPage::PrivacyPolicyUrl)
      .property("isShown", &WelcomeGiftPage::isShown)
      .op("Open", &WelcomeGiftPage::Open)
      .op("Close", &WelcomeGiftPage::Close)
      .op("claimBtnClick", &WelcomeGiftPage::claimBtnClick)
      .op("Privacy", &WelcomeGiftPage::Privacy);
}

void WelcomeGiftPage::awake() {
  instance = this;
  // The resting place has to be read before the first slide lifts the panel away from it.
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  gameObject().setActive(false);
}

void WelcomeGiftPage::Open() {
  gameObject().setActive(true);
  GameObject* popUp = require(PopUp, "PopUp");
  // The page is already on by now; without a panel only the slide is left out.
  if (!popUp) return;
  slideInFromAbove(world(), *popUp, popUpRest_);
}

void WelcomeGiftPage::claimBtnClick() {
  // The button turns off at the first claim; the flag also holds against a
  // second call that doesn't come through the button.
  if (claimed_) return;
  // Set before the coins are credited, so a call that comes in during the credit is turned away
  // too.
  claimed_ = true;
  AdManager* manager = require(AdManager::instance, "AdManager");
  CallbacksController* callbacks = require(CallbacksController::instance, "CallbacksController");
  if (manager && callbacks) {
    callbacks->AddCoins(manager->WelcomeGiftReward, RewardDescType::WelcomeGift,
                        RewardType::WelcomeGift);
  }
  if (Button* claim = require(ClaimBtn, "ClaimBtn")) claim->setInteractable(false);
  Close();
}

void WelcomeGiftPage::Close() {
  gameObject().setActive(false);
  // Any new way of leaving the page has to reach this call, or the launch stays at the gift.
  if (AdManager* manager = require(AdManager::instance, "AdManager")) manager->LoadFirstScene();
}

void WelcomeGiftPage::Privacy() {
  world().services().openUrl(PrivacyPolicyUrl);
}

bool WelcomeGiftPage::isShown() const {
  return gameObject().activeSelf();
}

}  // namespace cc
