#pragma once

#include <string>

#include "promo/GameCategory.h"

namespace cc {

class GameObject;
class World;

// What the start scene tells the advertising framework: its rewards, the ad
// networks' ids, the maker's links. One place, so a build for another store
// or another game changes only this.
struct FrameworkSettings {
  GameCategory category = GameCategory::Driving;
  int welcomeGiftCoins = 500;
  // What the coin popup's "one more video" pays.
  int extraVideoCoins = 250;

  std::string admobAdUnitId = "ca-app-pub-6127408359214470/4830162957";
  std::string admobRewardId = "ca-app-pub-6127408359214470/9071583246";
  std::string admobBannerId = "ca-app-pub-6127408359214470/2615930478";
  std::string vendorGameId = "3816427";
  std::string vendorPlacementId = "rewardedVideo";
  // ironSource application keys are 8 lowercase hexadecimal characters.
  std::string ironSourceAppKey = "c4e81b7f";

  std::string publisherName = "CoasterConductorStudio";
  std::string shareUrl = "https://play.google.com/store/apps/details?id=com.coasterconductor.game";
  std::string privacyPolicyUrl = "https://coasterconductor.example/privacy.html";
  std::string facebookPageUrl = "https://www.facebook.com/coasterconductorgame";
  std::string twitterPageUrl = "https://twitter.com/coasterconductr";
  std::string youtubePageUrl = "https://www.youtube.com/@coasterconductorgame";
  std::string instagramPageUrl = "https://www.instagram.com/coasterconductorgame";
};

// Builds the framework's persistent object into the world: the ad manager
// with its loading indicator, the ad adapter, the banners, the reward
// controller, the welcome gift page and the coin popup. It keeps itself
// across scene loads. Returns its root.
GameObject& addFrameworkObjects(World& world, const FrameworkSettings& settings = {});

// Describes the framework's classes ahead of their first use.
void registerFrameworkClasses();

}  // namespace cc
