#pragma once

#include <string>

#include "promo/GameCategory.h"

namespace cc {

class GameObject;
class World;

// What the start scene tells the advertising framework: its rewards, the ad
// networks' ids, the maker's links. The game's values are the start scene's
// (scenes/menus/StartScene.h); everything the framework tunes itself (ad
// pacing, page switches, rotations) keeps its built-in value here, so that
// the remote configuration is what retunes it.
struct FrameworkSettings {
  GameCategory category = GameCategory::Driving;
  int welcomeGiftCoins = 0;
  // What the coin popup's "one more video" pays.
  int extraVideoCoins = 0;

  std::string admobAdUnitId;
  std::string admobRewardId;
  std::string admobBannerId;
  std::string vendorGameId;
  std::string vendorPlacementId = "rewardedVideo";
  // ironSource application keys are 8 lowercase hexadecimal characters.
  std::string ironSourceAppKey;

  std::string publisherName;
  std::string shareUrl;
  std::string privacyPolicyUrl;
  std::string facebookPageUrl;
  std::string twitterPageUrl;
  std::string youtubePageUrl;
  std::string instagramPageUrl;
};

// Builds the framework's persistent object into the world: the ad manager
// with its loading indicator, the ad adapter, the banners, the reward
// controller, the welcome gift page and the coin popup, the configuration
// reader with the menu advertisement and the more-games panel, and the
// social side. It keeps itself across scene loads. Returns its root.
GameObject& addFrameworkObjects(World& world, const FrameworkSettings& settings = {});

// The same object as a launch that has already reached the main menu leaves
// it: the launch counted, no gift page, the menu marked as opened. For runs
// that start straight in a later scene; build it in that scene's build,
// ahead of the scene's own objects.
GameObject& addFrameworkObjectsAsLaunched(World& world, const FrameworkSettings& settings = {});

// Describes the framework's classes ahead of their first use.
void registerFrameworkClasses();

}  // namespace cc
