/*
 * Passes each tap on its own object's button to AdManager's FacebookShare, which receives
 * RewardCoins; without a manager no share is requested from here.
 */
#include "social/FBShareHandler.h"

#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void FBShareHandler::describe(ClassBuilder<FBShareHandler>& c) {
  c.field("RewardCoins", &FBShareHandler::RewardCoins)
      .op("BuyClicked", &FBShareHandler::BuyClicked);
}

void FBShareHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void FBShareHandler::BuyClicked() {
  if (AdManager* manager = require(AdManager::instance, "AdManager"))
    manager->FacebookShare(RewardCoins);
}

}  // namespace cc
