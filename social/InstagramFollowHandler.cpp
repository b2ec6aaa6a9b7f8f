/*
 * Hooks the button on the same object to BuyClicked at start; each tap hands RewardCoins to the ad
 * manager, and without a manager nothing is opened or paid.
 */
#include "social/InstagramFollowHandler.h"

#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void InstagramFollowHandler::describe(ClassBuilder<InstagramFollowHandler>& c) {
  c.field("RewardCoins", &InstagramFollowHandler::RewardCoins)
      .op("BuyClicked", &InstagramFollowHandler::BuyClicked);
}

void InstagramFollowHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void InstagramFollowHandler::BuyClicked() {
  if (AdManager* manager = require(AdManager::instance, "AdManager"))
    manager->InstagramFollow(RewardCoins);
}

}  // namespace cc
