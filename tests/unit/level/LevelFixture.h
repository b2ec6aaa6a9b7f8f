#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/CanvasButtonEvents.h"
#include "level/GameManager.h"
#include "level/OnMouseDownBtn.h"
#include "level/Timer.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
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
class LevelRun {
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
    ClassRegistry::instance().resetAllStatics();

    scenes_.add("Level", [this](World& w) { buildLevel(w); });
    for (const char* name :
         {"LevelComplete", "LevelFailed", "CoasterSelection", "Loading", "Menu"}) {
      scenes_.add(name, [](World&) {});
    }
    world_ = std::make_unique<World>(WorldSetup{&scenes_, &store_, &services_, &log_});
  }

  // Opens the level with the given selected level and plays its first frame,
  // in which the controller starts.
  void start(int selectedLevel) {
    LevelSelection::selectedLevel = selectedLevel;
    world_->openScene(0);
    world_->frame(kFrame);
    startedAt_ = world_->time().time();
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

  void run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world_->frame(kFrame);
  }
  void frame() { world_->frame(kFrame); }
  void pressBack() {
    world_->input().pressBack();
    frame();
  }
  void tap(const std::string& name) {
    world_->tap(object(name));
    frame();
  }

  World& world() { return *world_; }
  MemoryStore& store() { return store_; }
  HeadlessServices& services() { return services_; }
  double sinceStart() const { return world_->time().time() - startedAt_; }

  GameObject& object(const std::string& name) {
    GameObject* found = world_->findIncludingInactive(name);
    if (!found) throw std::runtime_error("fixture has no object " + name);
    return *found;
  }
  bool active(const std::string& name) { return object(name).activeSelf(); }
  GameManager& gm() { return *object("GameManager").getComponent<GameManager>(); }
  Timer& timer() { return *object("timer").getComponent<Timer>(); }
  std::string timerText() { return object("timer").getComponent<Text>()->text(); }
  SmoothFollow& chase() { return *object("Main Camera").getComponent<SmoothFollow>(); }
  StartUpCamera& flight() { return *object("Main Camera").getComponent<StartUpCamera>(); }
  Camera& camera(const std::string& name) { return *object(name).getComponent<Camera>(); }
  TrackPiece& mainTrack() { return *object(names::kMainTrack).getComponent<TrackPiece>(); }
  SpeedControl& control() { return *object(names::kControl).getComponent<SpeedControl>(); }
  TrackSwitch& points() { return *object("Points").getComponent<TrackSwitch>(); }
  float timeScale() const { return world_->time().timeScale(); }
  const std::string& scene() const { return world_->sceneName(); }

  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) texts.push_back(line.text);
    return texts;
  }
  long count(const std::string& text) const {
    const auto all = lines();
    return std::count(all.begin(), all.end(), text);
  }
  bool logged(const std::string& text) const { return count(text) > 0; }
  std::vector<std::string> errors() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) {
      if (line.level == Log::Level::Error) texts.push_back(line.text);
    }
    return texts;
  }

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
  SceneRegistry scenes_;
  MemoryStore store_;
  HeadlessServices services_;
  Log log_;
  std::unique_ptr<World> world_;
  double startedAt_ = 0.0;
};

}  // namespace cc::test
