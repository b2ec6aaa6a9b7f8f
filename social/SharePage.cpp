/*
 * Shows the sharing offer and handles its one tap. awake records the popup's position and the
 * close button's scale before anything animates them, Open replays both animations from those
 * values, and ShareClick records the share, passes it to the ad manager and closes the page.
 */
#include "social/SharePage.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/PopUpSlide.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

constexpr float kSharePayDelay = 2.0f;
constexpr double kCloseButtonSeconds = 0.5;
constexpr double kCloseButtonDelay = 2.5;

}  // namespace

void SharePage::describe(ClassBuilder<SharePage>& c) {
  c.staticField("instance", &SharePage::instance)
      .field("PopUp", &SharePage::PopUp)
      .field("CloseBtn", &SharePage::CloseBtn)
      .field("Desc", &SharePage::Desc)
      .property("isShown", &SharePage::isShown)
      .op("Open", &SharePage::Open)
      .op("Close", &SharePage::Close)
      .op("ShareClick", &SharePage::ShareClick);
}

void SharePage::awake() {
  instance = this;
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  if (GameObject* close = require(CloseBtn, "CloseBtn"))
    closeScale_ = close->transform().localScale();
  gameObject().setActive(false);
}

void SharePage::Open() {
  gameObject().setActive(true);
  AdManager* manager = AdManager::instance.get();
  // An empty description, or no manager, leaves the present text in place.
  if (manager && !manager->ShareDesc.empty()) {
    if (Text* desc = require(Desc, "Desc")) desc->setText(manager->ShareDesc);
  }
  if (GameObject* popUp = require(PopUp, "PopUp")) slideInFromAbove(world(), *popUp, popUpRest_);
  growCloseButton();
}

void SharePage::growCloseButton() {
  GameObject* close = require(CloseBtn, "CloseBtn");
  if (!close) return;
  Tweens& tweens = world().system<Tweens>();
  // A page reopened within three seconds may still have the last growth waiting or running.
  // Cancelling it and restoring the recorded scale keeps a half-grown size from becoming the new
  // target.
  tweens.cancel(*close);
  close->transform().setLocalScale(closeScale_);
  // Width and height grow from zero to the scale set just above, while depth keeps its value. The
  // growth starts 2.5 seconds after opening and takes 0.5, so it ends at 3 seconds.
  tweens.scaleFrom(*close, glm::vec3(0.0f, 0.0f, closeScale_.z), kCloseButtonSeconds)
      .delay(kCloseButtonDelay)
      .ease(Ease::Spring);
}

void SharePage::ShareClick() {
  // Recorded on the tap, whatever becomes of the post.
  world().store().setString(keys::isFBShared, "true");
  // Optional like everywhere: without the ad manager the share is recorded
  // and nothing is posted or paid.
  if (AdManager* manager = AdManager::instance.get()) {
    manager->FacebookShare(0);
    // A reward of zero or less starts no payment.
    if (manager->ShareCoins > 0) {
      manager->startAddCoinsWithDelay(kSharePayDelay, manager->ShareCoins, RewardDescType::Sharing);
    }
  }
  Close();
}

void SharePage::Close() {
  gameObject().setActive(false);
}

bool SharePage::isShown() const {
  return gameObject().activeSelf();
}

}  // namespace cc
