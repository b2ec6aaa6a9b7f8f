/*
 * Passes each tap on its own object's button to AdManager's FBLike, along with RewardCoins;
 * without a manager the tap goes no further.
 */
#include "social/FBLikeHandler.h"

#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void FBLikeHandler::describe(ClassBuilder<FBLikeHandler>& c) {
  c.field("RewardCoins", &FBLikeHandler::RewardCoins).op("BuyClicked", &FBLikeHandler::BuyClicked);
}

void FBLikeHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void FBLikeHandler::BuyClicked() {
  if (AdManager* manager = require(AdManager::instance, "AdManager")) manager->FBLike(RewardCoins);
}

}  // namespace cc
