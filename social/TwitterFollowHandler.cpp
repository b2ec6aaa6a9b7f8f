/*
 * Subscribes BuyClicked to the component's own button at start, then hands each click and
 * RewardCoins to the ad manager; when require finds no manager, the click does nothing.
 */
#include "social/TwitterFollowHandler.h"

#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void TwitterFollowHandler::describe(ClassBuilder<TwitterFollowHandler>& c) {
  c.field("RewardCoins", &TwitterFollowHandler::RewardCoins)
      .op("BuyClicked", &TwitterFollowHandler::BuyClicked);
}

void TwitterFollowHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void TwitterFollowHandler::BuyClicked() {
  if (AdManager* manager = require(AdManager::instance, "AdManager"))
    manager->TwitterFollow(RewardCoins);
}

}  // namespace cc
