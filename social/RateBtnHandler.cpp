/*
 * Keeps a rating button in step with the saved rating flag. start reads the flag for the first
 * state, and the rating popup's event greys the button out later, while this component is enabled.
 */
#include "social/RateBtnHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "promo/AdManager.h"
#include "social/RatePage.h"
#include "state/SavedKeys.h"

namespace cc {

void RateBtnHandler::describe(ClassBuilder<RateBtnHandler>& c) {
  c.op("RateClicked", &RateBtnHandler::RateClicked)
      .op("SuccessCallBack", &RateBtnHandler::SuccessCallBack)
      .op("FailCallBack", &RateBtnHandler::FailCallBack);
}

void RateBtnHandler::onEnable() {
  // Adding replaces an earlier entry of the same owner, so enabling repeatedly never leads to two
  // calls for one event.
  RatePage::RateSuccessCallBack.add(*this, [this] { SuccessCallBack(); });
}

void RateBtnHandler::onDisable() {
  RatePage::RateSuccessCallBack.remove(*this);
}

void RateBtnHandler::start() {
  Button* own = button();
  if (!own) return;
  // A rated game gets no click listener at all, so the button would open nothing even if it were
  // made interactable again.
  if (world().store().getString(keys::isRated, "false") == "true") {
    own->setInteractable(false);
    return;
  }
  own->setInteractable(true);
  own->addListener(*this, [this] { RateClicked(); });
}

void RateBtnHandler::RateClicked() {
  if (AdManager* manager = require(AdManager::instance, "AdManager")) manager->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
  if (Button* own = button()) own->setInteractable(false);
}

void RateBtnHandler::FailCallBack() {
  if (Button* own = button()) own->setInteractable(true);
}

// Looks the button up afresh on each call and can return null after reporting it, so callers must
// test the result.
Button* RateBtnHandler::button() {
  Button* own = gameObject().getComponent<Button>();
  if (!own) reportMissing("Button");
  return own;
}

}  // namespace cc
