/*
 * Ties the button on the same object to BuyClicked at start; a tap is logged first, then passed to
 * the ad manager, and without one no screen opens.
 */
#include "social/ShowAchHandler.h"

#include "platform/core/Log.h"
#include "promo/AdManager.h"
#include "social/OwnButton.h"

namespace cc {

void ShowAchHandler::describe(ClassBuilder<ShowAchHandler>& c) {
  c.op("BuyClicked", &ShowAchHandler::BuyClicked);
}

void ShowAchHandler::start() {
  listenToOwnButton(*this, [this] { BuyClicked(); });
}

void ShowAchHandler::BuyClicked() {
  log().info("--- Show Achievements click");
  if (AdManager* manager = require(AdManager::instance, "AdManager")) manager->ShowAchievements();
}

}  // namespace cc
