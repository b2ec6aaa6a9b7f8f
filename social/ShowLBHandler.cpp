/*
 * Hooks BuyClicked to the object's own button at start; the tap is logged even when there is no ad
 * manager to pass the leaderboard request to.
 */
#include "social/ShowLBHandler.h"

#include "platform/core/Log.h"
#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void ShowLBHandler::describe(ClassBuilder<ShowLBHandler>& c) {
  c.op("BuyClicked", &ShowLBHandler::BuyClicked);
}

void ShowLBHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void ShowLBHandler::BuyClicked() {
  log().info("--- Show Leaderboards click");
  if (AdManager* manager = require(AdManager::instance, "AdManager")) manager->ShowLeaderBoards();
}

}  // namespace cc
