#pragma once

#include <string>

#include "level/CanvasButtonEvents.h"
#include "level/GameManager.h"
#include "level/OnMouseDownBtn.h"
#include "level/Timer.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/core/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/SmoothFollow.h"
#include "ride/SpeedControl.h"
#include "ride/StartUpCamera.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::test {

// What the player's finger lands on: a collider stand-in, so that taps reach
// the buttons the way they do in a level.
class TapTarget : public Component {
  CC_COMPONENT(TapTarget)
 public:
  bool isTapTarget() const override { return true; }
};

// How the fixture level is laid out; tests change what they need.
struct LevelLayout {
  float timerMinutes = 1.0f;
  float timerSeconds = 30.0f;
  bool withAds = false;
  bool withControl = true;
  bool withMainTrack = true;
};

// A small level scene in the shape of the real ones: the controller and its
// objects, both cameras, two stations, the pause overlay's buttons, the help
// popup and the HUD buttons; plus the scenes the level leads to.
class LevelRun : public WorldHarness {
 public:
  // Frames of a quarter second add up exactly, so delays land on a frame.
  static constexpr double kFrame = 0.25;

  explicit LevelRun(LevelLayout layout = {}) : layout_(layout) {
    registerClass<GameManager>();
    registerClass<SmoothFollow>();
    registerClass<LevelSelection>();
    registerClass<Loading>();
    registerClass<AdManager>();
    registerClass<bannerAd>();
    scenes().add("Level", [this](World& w) { buildLevel(w); });
    for (const char* name :
         {"LevelComplete", "LevelFailed", "CoasterSelection", "Loading", "Menu"}) {
      scenes().add(name, [](World&) {});
    }
    launch();
  }

  // Opens the level with the given selected level and plays its first frame,
  // in which the controller starts.
  void start(int selectedLevel) {
    LevelSelection::selectedLevel = selectedLevel;
    world().openScene(0);
    frame();
    startedAt_ = now();
  }
  // Plays the opening shot up to the frame in which the ride starts (and with
  // it the countdown).
  void playOpening(int selectedLevel) {
    start(selectedLevel);
    run(6.0);
  }
  // The ride under way: a frame later the chase camera has started too.
  void startRide(int selectedLevel) {
    playOpening(selectedLevel);
    frame();
  }

  void run(double seconds) { advance(seconds, kFrame); }
  void frame() { world().frame(kFrame); }
  void pressBack() {
    world().input().pressBack();
    frame();
  }
  void tap(const std::string& name) {
    world().tap(object(name));
    frame();
  }

  double sinceStart() const { return now() - startedAt_; }

  GameManager& gm() { return component<GameManager>("GameManager"); }
  Timer& timer() { return component<Timer>("timer"); }
  std::string timerText() { return component<Text>("timer").text(); }
  SmoothFollow& chase() { return component<SmoothFollow>("Main Camera"); }
  StartUpCamera& flight() { return component<StartUpCamera>("Main Camera"); }
  Camera& camera(const std::string& name) { return component<Camera>(name); }
  TrackPiece& mainTrack() { return component<TrackPiece>(names::kMainTrack); }
  SpeedControl& control() { return component<SpeedControl>(names::kControl); }
  TrackSwitch& points() { return component<TrackSwitch>("Points"); }

 private:
  void buildLevel(World& w) {
    auto& manager = w.createObject("GameManager");
    auto* gm = manager.addComponent<GameManager>();
    gm->handAnimation = &hidden(w, "handAnimation");
    gm->handStopAnimation = &hidden(w, "handStopAnimation");
    gm->trackSwitchHandAnim = &hidden(w, "trackSwitchHandAnim");
    gm->pausePage = &w.createObject("pausePage");
    gm->aiHelpPopUp = &w.createObject("aiHelpPopUp");
    gm->aiHelpPopUp.get()->transform().setPosition({0.0f, 0.0f, 0.0f});
    gm->HUD = &w.createObject("HUD");
    gm->AiCart = &hidden(w, names::kOtherCart);
    gm->timer = &buildTimer(w);
    gm->HUD.get()->addComponent<CanvasButtonEvents>();

    buildCameras(w);
    for (const char* station : {"first", "second"}) {
      w.createObject(std::string("stop1 ") + station).setTag("stop1");
      w.createObject(std::string("station1 ") + station).setTag(triggers::kStation);
    }
    for (const char* name : {names::kClosePause, names::kPlay, "homeBtn", "retryBtn"}) {
      button(w, name, *gm->pausePage.get());
    }
    button(w, names::kCloseHelp, *gm->aiHelpPopUp.get());
    if (layout_.withControl) buildSpeedControl(w);
    if (layout_.withMainTrack) w.createObject(names::kMainTrack).addComponent<TrackPiece>();
    if (layout_.withAds) {
      w.createObject("AdManager").addComponent<AdManager>();
      w.createObject("bannerAd").addComponent<bannerAd>();
    }
  }

  GameObject& buildTimer(World& w) {
    auto& display = hidden(w, "timer");
    auto* countdown = display.addComponent<Timer>();
    countdown->timerTxt = display.addComponent<Text>();
    countdown->Minutes = layout_.timerMinutes;
    countdown->Seconds = layout_.timerSeconds;
    return display;
  }

  void buildCameras(World& w) {
    auto& pivot = w.createObject("pivot");
    auto& from = w.createObject("fromPos");
    from.transform().setPosition({0.0f, 40.0f, -60.0f});
    auto& to = w.createObject("toPos");
    to.transform().setPosition({0.0f, 10.0f, -20.0f});

    auto& main = w.createObject("Main Camera");
    main.setTag(tags::kMainCamera);
    main.addComponent<Camera>();
    main.addComponent<SmoothFollow>()->target = &pivot;
    auto* flight = main.addComponent<StartUpCamera>();
    flight->fromPos = &from;
    flight->toPos = &to;
    flight->target = &pivot;

    auto& driver = w.createObject("Driver Camera");
    driver.setTag("driverCam");
    driver.addComponent<Camera>()->setEnabled(false);
  }

  // The ride's speed control with what it needs to start and to move points:
  // the player's cart (on a siding of its own, so that the main track can be
  // left out) and a two-way switch ahead of it, set for its first way.
  static void buildSpeedControl(World& w) {
    auto* siding = w.createObject("Siding").addComponent<TrackPiece>();
    auto& cart = w.createObject(names::kLeadCar);
    cart.addComponent<Rigidbody>();
    cart.addComponent<RailCart>()->startPiece = siding;
    auto* points = w.createObject("Points").addComponent<TrackSwitch>();
    points->piece = siding;
    for (const char* way : {"FirstWay", "SecondWay"}) {
      points->positions.emplace_back(w.createObject(way).addComponent<TrackPiece>());
    }
    auto* control = w.createObject(names::kControl).addComponent<SpeedControl>();
    control->tSwitcher = points;
  }

  // The overlay's buttons act at once: they must work with the clock stopped.
  static void button(World& w, const std::string& name, GameObject& overlay) {
    auto& button = w.createObject(name, &overlay);
    button.addComponent<TapTarget>();
    button.addComponent<OnMouseDownBtn>()->EnablePress = false;
  }

  static GameObject& hidden(World& w, const std::string& name) {
    auto& object = w.createObject(name);
    object.setActive(false);
    return object;
  }

  LevelLayout layout_;
  double startedAt_ = 0.0;
};

}  // namespace cc::test
