/*
 * Connects the component's own button to BuyClicked at start; each click then passes RewardCoins
 * to the ad manager, and is dropped when require finds no manager to receive it.
 */
#include "social/YoutubeSubscribeHandler.h"

#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void YoutubeSubscribeHandler::describe(ClassBuilder<YoutubeSubscribeHandler>& c) {
  c.field("RewardCoins", &YoutubeSubscribeHandler::RewardCoins)
      .op("BuyClicked", &YoutubeSubscribeHandler::BuyClicked);
}

void YoutubeSubscribeHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void YoutubeSubscribeHandler::BuyClicked() {
  if (AdManager* manager = require(AdManager::instance, "AdManager"))
    manager->YoutubeSubscribe(RewardCoins);
}

}  // namespace cc
