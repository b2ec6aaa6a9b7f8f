/*
 * Connects one entry of the garage list to the live CoasterSlection. At start it sets the entry's
 * lock image from the store; on selection it hands currentCart to the garage, then uses cartIndx
 * to set the continue button's fade, the buy button and continueIndx.
 */
#include "menus/LoadCurrentCart.h"

#include "menus/CoasterSlection.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

constexpr float kOwnedAlpha = 1.0f;
constexpr float kLockedAlpha = 0.4f;
// Real time, so that the dimming also shows while the game clock stands.
constexpr double kContinueFadeSeconds = 0.2;

// Accepts null, so a button the scene does not have is skipped without a report.
void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void LoadCurrentCart::describe(ClassBuilder<LoadCurrentCart>& c) {
  c.field("currentCart", &LoadCurrentCart::currentCart)
      .field("cartIndx", &LoadCurrentCart::cartIndx)
      .field("lockImg", &LoadCurrentCart::lockImg)
      .op("CheckIndx", &LoadCurrentCart::CheckIndx);
}

void LoadCurrentCart::start() {
  GameObject* lock = require(lockImg, "lockImg");
  if (!lock) return;
  // Anything but an exact match with the owned value shows the lock.
  lock->setActive(world().store().getString(keys::coaster(cartIndx)) != keys::owned);
}

void LoadCurrentCart::CheckIndx() {
  log().info(gameObject().name());
  CoasterSlection* garage = require(CoasterSlection::_instance, "CoasterSlection");
  if (!garage) return;
  garage->CheckCurrentIndx(currentCart);

  // Ownership goes by cartIndx, not by the currentCart passed above; the two are separate fields
  // and may differ.
  const bool owned = garage->isOwned(cartIndx);
  if (GameObject* button = require(garage->continueBtn, "continueBtn of CoasterSlection")) {
    if (Image* image = button->getComponent<Image>()) {
      world()
          .system<Tweens>()
          .fadeImage(*image, owned ? kOwnedAlpha : kLockedAlpha, kContinueFadeSeconds)
          .realTime();
    } else {
      reportMissing("Image on continueBtn");
    }
  }
  // The first coaster is free: it never offers a purchase.
  setShown(garage->buyBtn.get(), !owned && cartIndx != 1);
  setShown(garage->shareBtn.get(), false);
  setShown(garage->watchVideoBtn.get(), false);
  // Written for a locked coaster as well as an owned one.
  garage->continueIndx = cartIndx;
}

}  // namespace cc
