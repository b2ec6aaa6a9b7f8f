/*
 * Sets up the launch of the game. The start scene's builder creates the root object and then the
 * framework objects, while addLaunchedFramework prepares a world that skips that scene. Both draw
 * on coasterFrameworkSettings, so the two ways in share the same configuration.
 */
#include "scenes/menus/StartScene.h"

#include "menus/FullScreenController.h"
#include "platform/core/DontDestroyOnLoad.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "scenes/menus/MenuScenes.h"
#include "state/SceneNames.h"

namespace cc {

// Returns a fresh copy by value on each call, so a caller can alter its own without affecting the
// other path.
FrameworkSettings coasterFrameworkSettings() {
  FrameworkSettings settings;
  settings.category = GameCategory::Driving;
  settings.welcomeGiftCoins = 500;
  settings.extraVideoCoins = 250;

  settings.admobAdUnitId = "ca-app-pub-6127408359214470/4830162957";
  settings.admobRewardId = "ca-app-pub-6127408359214470/9071583246";
  settings.admobBannerId = "ca-app-pub-6127408359214470/2615930478";
  settings.vendorGameId = "3816427";
  settings.vendorPlacementId = "rewardedVideo";
  settings.ironSourceAppKey = "c4e81b7f";

  settings.publisherName = "CoasterConductorStudio";
  settings.shareUrl = "https://play.google.com/store/apps/details?id=com.coasterconductor.game";
  settings.privacyPolicyUrl = "https://coasterconductor.example/privacy.html";
  settings.facebookPageUrl = "https://www.facebook.com/coasterconductorgame";
  settings.twitterPageUrl = "https://twitter.com/coasterconductr";
  settings.youtubePageUrl = "https://www.youtube.com/@coasterconductorgame";
  settings.instagramPageUrl = "https://www.instagram.com/coasterconductorgame";
  return settings;
}

void addLaunchedFramework(World& world) {
  addFrameworkObjectsAsLaunched(world, coasterFrameworkSettings());
}

namespace {

// The framework's persistent object, which starts the launch (welcome gift
// or the wait for the menu picture) and opens the main menu itself, and the
// first-launch full-screen switch.
void buildStart(World& world) {
  // FullScreenController sits on the same object as DontDestroyOnLoad, so it outlives the start
  // scene together with the root.
  GameObject& root = world.createObject(framework::kAppRoot);
  root.addComponent<DontDestroyOnLoad>();
  root.addComponent<FullScreenController>();
  addFrameworkObjects(world, coasterFrameworkSettings());
}

}  // namespace

// Only registers the builder under its name; buildStart runs when the scene is opened.
void addStartScene(SceneRegistry& scenes) {
  scenes.add(scenenames::kStart, buildStart);
}

}  // namespace cc
