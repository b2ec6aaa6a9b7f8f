#pragma once

namespace cc {

// What a rewarded video started with AdManager::ShowRewardVideo pays.
enum class RewardType {
  WelcomeGift = 0,
  Coins = 1,
  DoubleCoins = 2,
  Resume = 3,
  WatchVideoAgain = 4,
};

}  // namespace cc
