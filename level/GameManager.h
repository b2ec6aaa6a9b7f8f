#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"
#include "promo/PageType.h"

namespace cc {

class GameObject;
class SmoothFollow;
class StartUpCamera;
class Timer;
class TrackPiece;

// The referee of one ride. It holds the ride back for the opening shot, sets
// the level up from the selected level number, pauses and resumes, switches
// cameras, stops the ride at stations and at the parking place, and ends the
// level by writing the results and loading the result scene. The triggers, the
// countdown, the in-ride buttons and the speed control report to it through
// `_instance` and its flags.
class GameManager : public Component {
  CC_COMPONENT(GameManager)
 public:
  static void describe(ClassBuilder<GameManager>& c);

  // Statics live for the whole run of the app, across scene loads.
  static inline bool gameIsActive = false;
  int currentLevel = 0;
  Ref<GameObject> handAnimation;
  Ref<GameObject> handStopAnimation;
  Ref<GameObject> trackSwitchHandAnim;
  Ref<GameObject> pausePage;
  Ref<GameObject> aiHelpPopUp;
  static inline Ref<GameManager> _instance;
  Ref<GameObject> HUD;
  // Not reset when a level starts: only resume, home and retry clear it.
  static inline bool gameIsPause = false;
  Ref<GameObject> timer;
  float cartMainSpeed = 0.0f;
  Ref<GameObject> AiCart;
  static inline int levelScore = 0;
  static inline int levelMoney = 0;
  bool isLevelFailed = false;
  int camIndx = 1;
  bool firstAccelHelp = false;
  bool firstBreakHelp = false;
  bool firstSwitchHelp = false;

  void start() override;
  void update() override;

  void StartGame();
  void CheckLevel();
  void PauseGame();
  void PauseOnQuit();
  void TimeScale();
  void ChangeCam();
  void ReachedStation();
  void AfterStation();
  void CartParked();
  void LevelComplete();
  void LevelFailed();
  void OnLevelFailed();

  // A resume that comes before the delayed time stop of PauseGame must not
  // let the ride freeze afterwards with no pause overlay to leave it.
  void cancelPendingTimeStop();

 private:
  void reportPageToAds(PageType page, int level);
  void showStandardBanner();
  void showMediumBanner();
  void setShown(const Ref<GameObject>& object, std::string_view what, bool shown);
  void setLevelReward(int reward);
  Timer* countdown();

  // The main camera carries both ride cameras; exactly one of them runs.
  void useChaseCamera();
  void useFlightCamera();
  void startParkingShot();
  GameObject* mainCamera();
  SmoothFollow* chaseCamera();
  StartUpCamera* flightCamera();
  void enableCameraOf(std::string_view tag, bool enabled);

  void deactivateFirstWithTag(std::string_view tag);
  // Found by name once and kept while it lives.
  const TrackPiece* mainTrack();

  Ref<TrackPiece> mainTrack_;
  ReportOnce missingMainTrack_;
};

}  // namespace cc
