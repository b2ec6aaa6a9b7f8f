/*
 * Pays coins into the saved balance; for a video, the ad manager's noted kind and amount decide
 * the payment, so both must be set before the callback runs.
 */
#include "promo/CallbacksController.h"

#include "platform/core/World.h"
#include "platform/store/Coins.h"
#include "promo/AdManager.h"
#include "state/SavedKeys.h"

namespace cc {

void CallbacksController::describe(ClassBuilder<CallbacksController>& c) {
  c.staticField("instance", &CallbacksController::instance)
      .op("AddCoins", &CallbacksController::AddCoins)
      .op("VideoRewardCallback", &CallbacksController::VideoRewardCallback);
}

void CallbacksController::awake() {
  // A later awake replaces the instance.
  instance = this;
}

void CallbacksController::AddCoins(int coins, RewardDescType, RewardType) {
  addIntSaturating(world().store(), keys::totalMoney, coins);
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  // An unrewarded video ends here, before the ad manager is needed.
  if (!isRewarded) return;
  AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  // Only Coins changes the balance: with VideoRewardCoins at 50, AddCoins is asked for 50.
  switch (manager->VideoRewardType) {
    case RewardType::Coins:
      log().info("------ Give coins as reward");
      AddCoins(manager->VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
      break;
    case RewardType::DoubleCoins:
      log().info("----- Give Double coins as reward");
      break;
    case RewardType::Resume:
      log().info("----- Resume Game play");
      break;
    case RewardType::WelcomeGift:
    case RewardType::WatchVideoAgain:
      break;
  }
}

}  // namespace cc
