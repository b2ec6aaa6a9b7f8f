#pragma once

namespace cc {

// Why coins are credited; the coin popup thanks the player by it.
enum class RewardDescType {
  WelcomeGift = 0,
  WatchVideo = 1,
  Sharing = 2,
  Rating = 3,
  Notification = 4,
  Other = 5,
};

}  // namespace cc
