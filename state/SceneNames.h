#pragma once

#include <array>
#include <string>
#include <string_view>

// The names the game's scenes, objects and trigger volumes go by, exactly as
// the scenes build them and the components, the driver and the scripts look
// them up (misspellings included: they are what saved scenes and scripts
// know). Each is written here once.
namespace cc {

// The scenes, by the name they are registered and loaded under.
namespace scenenames {
inline constexpr const char* kStart = "Start";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kCoasterSelection = "CoasterSelection";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kLevelComplete = "LevelComplete";
inline constexpr const char* kLevelFailed = "LevelFailed";
// The level scenes are "Level1" to "Level15".
inline constexpr const char* kLevelPrefix = "Level";
inline std::string level(int number) {
  return kLevelPrefix + std::to_string(number);
}
// The level a scene plays ("Level7" -> 7), 0 for any other scene.
inline int levelOf(std::string_view scene) {
  const std::string_view prefix = kLevelPrefix;
  if (!scene.starts_with(prefix) || scene.size() == prefix.size() || scene.size() > 8) return 0;
  int level = 0;
  for (char digit : scene.substr(prefix.size())) {
    if (digit < '0' || digit > '9') return 0;
    level = level * 10 + (digit - '0');
  }
  return level;
}
// The build position of the main menu: the start scene hands over to it.
inline constexpr int kMenuBuildIndex = 1;
}  // namespace scenenames

// Names of the objects of a ride scene, and of the menu screens' overlay.
namespace names {
inline constexpr const char* kLeadCar = "Cart1";
inline constexpr const char* kMainTrack = "TrackMain";
inline constexpr const char* kOtherCart = "AiCart";
// The speed control, and the HUD's speed lever.
inline constexpr const char* kControl = "Control";
inline constexpr const char* kSlider = "Verticle Slider";
inline constexpr const char* kSwitch = "TrackSwitch";
inline constexpr const char* kSwitchButton = "SwitchBtn";
inline constexpr const char* kFreezer = "ParkTrainFreezer";
// The buttons that close the other cart's help popup and the pause page.
inline constexpr const char* kCloseHelp = "closeAiHelp";
inline constexpr const char* kPlay = "playBtn";
inline constexpr const char* kClosePause = "closePause";
// The full-screen fade overlay every menu screen has.
inline constexpr const char* kFadeOverlay = "BgFadeObj";
// The cars of the player's train: "Cart1", "Cart2"...
inline std::string car(int number) {
  return "Cart" + std::to_string(number);
}
// The lead car's seats: "seat1" to "seat4".
inline std::string seat(int number) {
  return "seat" + std::to_string(number);
}
}  // namespace names

// The advertising framework's persistent object and its pages, as the start
// scene builds them and scripts find them.
namespace framework {
// The persistent object as built; the ad manager renames it when it starts.
inline constexpr const char* kRoot = "AdManagerObj";
inline constexpr const char* kManager = "AdManager";
inline constexpr const char* kLoading = "LoadingIndicator";
inline constexpr const char* kWelcomeGiftPage = "WelcomeGiftPage";
inline constexpr const char* kGiftPopUp = "GiftPopUp";
inline constexpr const char* kClaimButton = "ClaimBtn";
inline constexpr const char* kPrivacyButton = "PrivacyBtn";
inline constexpr const char* kCoinsPopUpPage = "CoinsAddedPopUp";
inline constexpr const char* kCoinsPopUp = "CoinsPopUp";
inline constexpr const char* kCoinsWatchVideoButton = "CoinsWatchVideoBtn";
inline constexpr const char* kCoinsCloseButton = "CoinsCloseBtn";
// The start scene's own persistent object (the first-launch full-screen
// switch).
inline constexpr const char* kAppRoot = "AppRoot";
}  // namespace framework

// The trigger volumes a ride reacts to, known by the name of their object.
namespace triggers {
inline constexpr const char* kBrake = "brakeTrigger";
inline constexpr const char* kPark = "parkTrigger";
inline constexpr const char* kStation = "station1";
inline constexpr const char* kSwitchLesson = "breakTrigger";
inline constexpr const char* kTrackCrossed = "trackCrossedTrigger";
inline constexpr const char* kLevelFailed = "levelFailedTrigger";
inline constexpr const char* kWakeOtherCartWithHelp = "AiBrakeTrigger";
inline constexpr const char* kWakeOtherCart = "AiBrakeTrigger1";
inline constexpr const char* kCanSwitch = "canSwitch";
inline constexpr const char* kCannotSwitch = "cannotSwitch";
inline constexpr const char* kSpeedCheck = "speedCheck";
inline constexpr const char* kCam0 = "cam0Trigger";
inline constexpr const char* kCam1 = "cam1Trigger";
inline constexpr const char* kCam2 = "cam2Trigger";
inline constexpr const char* kCam3 = "cam3Trigger";
inline constexpr const char* kCam4 = "cam4Trigger";
inline constexpr const char* kCouplingChanger = "cartPhysicChanger";
inline constexpr const char* kClimbSound = "exitedAnimOnUpwards";
inline constexpr const char* kDropSound = "exitedAnimDownUpwards";
inline constexpr const char* kCalmSound = "idleNonLoopTrigger";
inline constexpr const char* kLoopSound = "idleLoopTrigger";

// Every one of them.
inline constexpr std::array<const char*, 21> kAll{kBrake,
                                                  kPark,
                                                  kStation,
                                                  kSwitchLesson,
                                                  kTrackCrossed,
                                                  kLevelFailed,
                                                  kWakeOtherCartWithHelp,
                                                  kWakeOtherCart,
                                                  kCanSwitch,
                                                  kCannotSwitch,
                                                  kSpeedCheck,
                                                  kCam0,
                                                  kCam1,
                                                  kCam2,
                                                  kCam3,
                                                  kCam4,
                                                  kCouplingChanger,
                                                  kClimbSound,
                                                  kDropSound,
                                                  kCalmSound,
                                                  kLoopSound};
}  // namespace triggers

// Tags objects are found by.
namespace tags {
// The camera that shows the scene and where the clicks play.
inline constexpr const char* kMainCamera = "MainCamera";
// The camera in the driver's seat.
inline constexpr const char* kDriverCamera = "driverCam";
// A station's trigger volume, and its sign.
inline constexpr const char* kStation = triggers::kStation;
inline constexpr const char* kStationSign = "stop1";
// The figures waiting on a platform.
inline constexpr const char* kStationCharacters = "StationChars";
}  // namespace tags

}  // namespace cc
