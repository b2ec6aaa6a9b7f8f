#include "level/GameManager.h"

#include <limits>
#include <optional>
#include <string>

#include "level/Timer.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/Coins.h"
#include "platform/store/StoreTransaction.h"
#include "platform/track/TrackPiece.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/SmoothFollow.h"
#include "ride/StartUpCamera.h"
#include "state/FailureCause.h"
#include "state/GameRules.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr double kOpeningShotSeconds = 6.0;
constexpr double kTimeStopDelaySeconds = 0.05;
constexpr double kStationStopSeconds = 6.0;
constexpr double kParkedSeconds = 4.0;
constexpr double kFailureSceneDelaySeconds = 3.0;

constexpr int kRaceLevel = 6;
constexpr float kRaceLevelMinutes = 3.0f;
constexpr int kFailureWideView = 1;

// Score and coins of a level (always the same amount); levels outside 1 to 15
// get no set-up and keep whatever the previous level of this run awarded.
std::optional<int> levelReward(int level) {
  static constexpr int kFirstNineLevels[] = {1000, 2000, 2500, 3000, 4500, 6000, 7500, 8000, 8500};
  if (level >= 1 && level <= 9) return kFirstNineLevels[level - 1];
  if (level >= 10 && level <= rules::kLevelCount) return 9000;
  return std::nullopt;
}

int levelAfter(int level) {
  return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

}  // namespace

void GameManager::describe(ClassBuilder<GameManager>& c) {
  c.staticField("gameIsActive", &GameManager::gameIsActive)
      .field("currentLevel", &GameManager::currentLevel)
      .field("handAnimation", &GameManager::handAnimation)
      .field("handStopAnimation", &GameManager::handStopAnimation)
      .field("trackSwitchHandAnim", &GameManager::trackSwitchHandAnim)
      .field("pausePage", &GameManager::pausePage)
      .field("aiHelpPopUp", &GameManager::aiHelpPopUp)
      .staticField("_instance", &GameManager::_instance)
      .field("HUD", &GameManager::HUD)
      .staticField("gameIsPause", &GameManager::gameIsPause)
      .field("timer", &GameManager::timer)
      .field("cartMainSpeed", &GameManager::cartMainSpeed)
      .field("AiCart", &GameManager::AiCart)
      .staticField("levelScore", &GameManager::levelScore)
      .staticField("levelMoney", &GameManager::levelMoney)
      .field("isLevelFailed", &GameManager::isLevelFailed)
      .field("camIndx", &GameManager::camIndx)
      .field("firstAccelHelp", &GameManager::firstAccelHelp)
      .field("firstBreakHelp", &GameManager::firstBreakHelp)
      .field("firstSwitchHelp", &GameManager::firstSwitchHelp)
      .op("StartGame", &GameManager::StartGame)
      .op("CheckLevel", &GameManager::CheckLevel)
      .op("PauseGame", &GameManager::PauseGame)
      .op("PauseOnQuit", &GameManager::PauseOnQuit)
      .op("TimeScale", &GameManager::TimeScale)
      .op("ChangeCam", &GameManager::ChangeCam)
      .op("ReachedStation", &GameManager::ReachedStation)
      .op("AfterStation", &GameManager::AfterStation)
      .op("CartParked", &GameManager::CartParked)
      .op("LevelComplete", &GameManager::LevelComplete)
      .op("LevelFailed", &GameManager::LevelFailed)
      .op("OnLevelFailed", &GameManager::OnLevelFailed);
}

// ---------------------------------------------------------------- opening

void GameManager::start() {
  reportPageToAds(PageType::InGame, world().store().getInt(keys::unlockLevels));
  showStandardBanner();

  isLevelFailed = false;
  LastFailure::clear();
  setShown(pausePage, "pausePage", false);
  // The ride is watched, not touched, for long stretches: the screen must not
  // dim. Never undone; the menus don't mind.
  world().services().setKeepAwake(true);
  _instance = this;

  useFlightCamera();
  gameIsActive = false;
  setShown(HUD, "HUD", false);
  invoke("StartGame", kOpeningShotSeconds);
}

void GameManager::StartGame() {
  gameIsActive = true;
  setShown(HUD, "HUD", true);
  useChaseCamera();
  // Every level counts down, also the ones whose display stays hidden.
  if (Timer* clock = countdown()) clock->StartTime();
  log().info("levelSelection current level " + std::to_string(LevelSelection::selectedLevel));
  CheckLevel();
}

void GameManager::CheckLevel() {
  const int level = LevelSelection::selectedLevel;
  const std::optional<int> reward = levelReward(level);
  if (!reward) return;
  setLevelReward(*reward);

  if (level == rules::kTutorialLevel) {
    // The ride waits for the player's first full throttle; the speed control
    // hides the hand and lets the ride go.
    firstAccelHelp = true;
    setShown(handAnimation, "handAnimation", true);
    gameIsActive = false;
    return;
  }
  setShown(timer, "timer", true);
  if (level == kRaceLevel) {
    // The race level is always three minutes, whatever its scene holds.
    if (Timer* clock = countdown()) {
      clock->Minutes = kRaceLevelMinutes;
      clock->Seconds = 0.0f;
    }
  }
}

void GameManager::setLevelReward(int reward) {
  levelScore = reward;
  levelMoney = reward;
}

Timer* GameManager::countdown() {
  GameObject* display = require(timer, "timer");
  if (!display) return nullptr;
  auto* clock = display->getComponent<Timer>();
  if (!clock) reportMissing("Timer on '" + display->name() + "'");
  return clock;
}

// ---------------------------------------------------------------- every frame

void GameManager::update() {
  if (world().input().backKeyDown()) PauseOnQuit();
  // The speed control writes the slider's speed into the brakes of the
  // player's course; the over-speed check and the ride sound read this copy.
  if (const TrackPiece* track = mainTrack()) cartMainSpeed = track->brakeTargetSpeed;
}

const TrackPiece* GameManager::mainTrack() {
  if (const TrackPiece* known = mainTrack_.get()) return known;
  GameObject* object = world().find(names::kMainTrack);
  mainTrack_ = object ? object->getComponent<TrackPiece>() : nullptr;
  // Once: the speed stays as it was, and a frame-by-frame repeat would bury
  // the log.
  if (!mainTrack_ && missingMainTrack_.firstTime()) {
    reportMissing("track piece \"" + std::string(names::kMainTrack) + "\"");
  }
  return mainTrack_.get();
}

// ---------------------------------------------------------------- pause

void GameManager::PauseGame() {
  if (gameIsPause || !gameIsActive) return;
  setShown(pausePage, "pausePage", true);
  gameIsPause = true;
  setShown(HUD, "HUD", false);
  showMediumBanner();
  reportPageToAds(PageType::ShowinterAd, 1);
  // A moment for the overlay and the advertisement to come up before the
  // game clock stops.
  invoke("TimeScale", kTimeStopDelaySeconds);
}

void GameManager::PauseOnQuit() {
  if (!gameIsPause && gameIsActive) {
    setShown(pausePage, "pausePage", true);
    gameIsPause = true;
    setShown(HUD, "HUD", false);
    showMediumBanner();
    world().time().setTimeScale(0.0f);
    return;
  }
  // Also when the ride isn't active (opening shot, parked, failing, a
  // tutorial hold): the back key always brings the HUD and the clock back.
  cancelPendingTimeStop();
  world().time().setTimeScale(1.0f);
  setShown(pausePage, "pausePage", false);
  gameIsPause = false;
  setShown(HUD, "HUD", true);
  showStandardBanner();
}

void GameManager::TimeScale() {
  world().time().setTimeScale(0.0f);
}

void GameManager::cancelPendingTimeStop() {
  cancelInvoke("TimeScale");
}

// ---------------------------------------------------------------- cameras

void GameManager::ChangeCam() {
  if (camIndx == 1) {
    enableCameraOf(tags::kMainCamera, false);
    enableCameraOf(tags::kDriverCamera, true);
    camIndx = 2;
    log().info("cam 2");
  } else {
    enableCameraOf(tags::kMainCamera, true);
    enableCameraOf(tags::kDriverCamera, false);
    camIndx = 1;
    log().info("cam 1");
  }
}

void GameManager::enableCameraOf(std::string_view tag, bool enabled) {
  GameObject* object = world().findWithTag(tag);
  Camera* camera = object ? object->getComponent<Camera>() : nullptr;
  if (!camera) {
    reportMissing("Camera on the object tagged \"" + std::string(tag) + "\"");
    return;
  }
  camera->setEnabled(enabled);
}

GameObject* GameManager::mainCamera() {
  GameObject* camera = world().findWithTag(tags::kMainCamera);
  if (!camera) reportMissing("object tagged \"MainCamera\"");
  return camera;
}

SmoothFollow* GameManager::chaseCamera() {
  GameObject* camera = mainCamera();
  if (!camera) return nullptr;
  auto* follow = camera->getComponent<SmoothFollow>();
  if (!follow) reportMissing("SmoothFollow on '" + camera->name() + "'");
  return follow;
}

StartUpCamera* GameManager::flightCamera() {
  GameObject* camera = mainCamera();
  if (!camera) return nullptr;
  auto* flight = camera->getComponent<StartUpCamera>();
  if (!flight) reportMissing("StartUpCamera on '" + camera->name() + "'");
  return flight;
}

void GameManager::useChaseCamera() {
  if (auto* follow = chaseCamera()) follow->setEnabled(true);
  if (auto* flight = flightCamera()) flight->setEnabled(false);
}

void GameManager::useFlightCamera() {
  if (auto* follow = chaseCamera()) follow->setEnabled(false);
  if (auto* flight = flightCamera()) flight->setEnabled(true);
}

void GameManager::startParkingShot() {
  useFlightCamera();
  if (auto* flight = flightCamera()) flight->ParkingCamera();
}

// ---------------------------------------------------------------- stations

void GameManager::ReachedStation() {
  // gameIsActive stays as it is: the player may pause during the stop.
  setShown(HUD, "HUD", false);
  startParkingShot();
  invoke("AfterStation", kStationStopSeconds);
}

void GameManager::AfterStation() {
  if (isLevelFailed) {
    world().loadScene(scenenames::kLevelFailed);
    return;
  }
  gameIsActive = true;
  setShown(HUD, "HUD", true);
  useChaseCamera();
  // The next station's objects carry the same tags and take over.
  deactivateFirstWithTag(tags::kStationSign);
  deactivateFirstWithTag(tags::kStation);
}

void GameManager::deactivateFirstWithTag(std::string_view tag) {
  if (GameObject* object = world().findWithTag(tag)) {
    object->setActive(false);
  } else {
    reportMissing("active object tagged \"" + std::string(tag) + "\"");
  }
}

// ---------------------------------------------------------------- parking

void GameManager::CartParked() {
  gameIsActive = false;
  setShown(HUD, "HUD", false);
  startParkingShot();
  if (LevelSelection::selectedLevel >= rules::kLevelCount) {
    // The last level has no result screen: straight back to the menu.
    log().info("game complete");
    Loading::nextlevel = scenenames::kMenu;
    world().loadScene(scenenames::kLoading);
    return;
  }
  invoke("LevelComplete", kParkedSeconds);
}

void GameManager::LevelComplete() {
  if (isLevelFailed) {
    world().loadScene(scenenames::kLevelFailed);
    return;
  }
  KeyValueStore& store = world().store();
  const int completed = LevelSelection::selectedLevel;
  {
    // Coins, score and unlock are saved together: a kill in between must not credit the
    // coins of a level that stays locked, to be played and paid again.
    const StoreTransaction levelResult(store);
    addIntSaturating(store, keys::totalMoney, levelMoney);
    addIntSaturating(store, keys::totalScore, levelScore);
    if (completed >= store.getInt(keys::unlockLevels)) {
      store.setInt(keys::unlockLevels, levelAfter(completed));
    }
  }
  // From here on the selected level names the next one.
  LevelSelection::selectedLevel = levelAfter(completed);
  world().loadScene(scenenames::kLevelComplete);
}

// ---------------------------------------------------------------- failure

void GameManager::LevelFailed() {
  gameIsActive = false;
  setShown(HUD, "HUD", false);
  if (auto* follow = require(SmoothFollow::_instance, "SmoothFollow._instance")) {
    follow->SwitchCamera(kFailureWideView);
  }
  invoke("OnLevelFailed", kFailureSceneDelaySeconds);
}

void GameManager::OnLevelFailed() {
  world().loadScene(scenenames::kLevelFailed);
}

// ---------------------------------------------------------------- helpers

void GameManager::setShown(const Ref<GameObject>& object, std::string_view what, bool shown) {
  if (GameObject* target = require(object, what)) target->setActive(shown);
}

void GameManager::reportPageToAds(PageType page, int level) {
  if (AdManager* ads = AdManager::instance.get()) ads->RunActions(page, level, 0);
}

void GameManager::showStandardBanner() {
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
}

void GameManager::showMediumBanner() {
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
}

}  // namespace cc
