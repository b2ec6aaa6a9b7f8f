#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/CartCollisionCheck.h"
#include "level/CartFreezer.h"
#include "level/CartJointCheck.h"
#include "level/CartPhysicChanger.h"
#include "level/CartTriggerCheck.h"
#include "level/GameManager.h"
#include "level/Timer.h"
#include "menus/CoasterSlection.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Ground.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackBuilder.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ride/AllSounds.h"
#include "ride/Characters.h"
#include "ride/SmoothFollow.h"
#include "ride/SpeedControl.h"
#include "ride/StartUpCamera.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::triggertest {

inline constexpr float kCartMass = 500.0f;
// The ride sounds by index, as the level's AllSounds lists them.
inline const char* const kRideClips[] = {"climb", "calm", "drop", "crash"};

struct Layout {
  int level = 3;
  // Track and cars stand this high; with ground below, thrown cars land.
  float trackHeight = 4.0f;
  bool withGround = false;
};

// A level scene cut down to what the ride's triggers touch: the controller
// with its objects and both cameras, the speed control and its slider, the
// ride sounds, two waiting passengers and a bystander, two stations, and a
// train of three cars ("Cart1" leading, "Cart2" and "Cart3" coupled behind)
// on the course "TrackMain", "Curve" (a tight quarter turn), "Far". The other
// cart "AiCart" sleeps on a track that crosses the course at z = 60.
// Frames are one physics step long unless a test says otherwise.
class LevelRun : public test::WorldHarness {
 public:
  static constexpr double kStep = Time::kFixedDeltaTime;

  explicit LevelRun(Layout layout = {}) : layout_(layout) {
    registerClass<GameManager>();
    registerClass<SmoothFollow>();
    registerClass<SpeedControl>();
    registerClass<AllSounds>();
    registerClass<LevelSelection>();
    registerClass<Loading>();
    registerClass<CoasterSlection>();
    scenes().add("Level", [this](World& w) { buildLevel(w); });
    for (const char* name :
         {"LevelComplete", "LevelFailed", "CoasterSelection", "Loading", "Menu"}) {
      scenes().add(name, [this, name](World&) { ++builds_[name]; });
    }
    launch();
    for (const char* clip : kRideClips) world().system<Audio>().library().add(clip, 30.0);
  }

  // Opens the level and plays the opening shot; the ride is on, the train at
  // rest on the course.
  void startRide() {
    LevelSelection::selectedLevel = layout_.level;
    world().openScene(0);
    // The controller starts in the first frame and lets the ride go 6 s
    // later; the chase camera starts in the frame after that.
    run(6.2, 0.1);
    frame();
  }

  void frame(double seconds = kStep) { world().frame(seconds); }
  void run(double seconds, double frameSeconds = kStep) { advance(seconds, frameSeconds); }
  // Frames until `done` holds, at most `limit` seconds; true if it held.
  template <class Done>
  bool until(Done done, double limit) {
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // The slider as the player moves it, at 60 frames per second.
  void setSlider(float value) {
    slider().setValue(value);
    frame(test::kFrame60);
  }

  // The lead cart enters a volume of this name (no physics involved).
  GameObject& enter(const std::string& name) {
    GameObject& volume = world().createObject(name);
    check().onTriggerEnter(volume);
    return volume;
  }
  // A trigger volume across the course at z, for the train to run through.
  GameObject& volumeAcross(const std::string& name, float z) {
    GameObject& volume = world().createObject(name);
    volume.transform().setPosition({0.0f, layout_.trackHeight, z});
    BoxCollider* box = volume.addComponent<BoxCollider>();
    box->size = {6.0f, 6.0f, 2.0f};
    box->isTrigger = true;
    return volume;
  }

  GameManager& gm() { return component<GameManager>("GameManager"); }
  CartTriggerCheck& check() { return component<CartTriggerCheck>(names::kLeadCar); }
  RailCart& cart(int number) { return component<RailCart>("Cart" + std::to_string(number)); }
  std::vector<RailCart*> train() { return {&cart(1), &cart(2), &cart(3)}; }
  Rigidbody& body(const std::string& name) { return component<Rigidbody>(name); }
  TrackPiece& piece(const std::string& name) { return component<TrackPiece>(name); }
  SmoothFollow& chase() { return component<SmoothFollow>("Main Camera"); }
  SpeedControl& control() { return component<SpeedControl>(names::kControl); }
  Slider& slider() { return component<Slider>(names::kSlider); }
  Characters& person(const std::string& name) { return component<Characters>(name); }
  ConfigurableJoint* coupling(int number) {
    return object("Cart" + std::to_string(number)).getComponent<ConfigurableJoint>();
  }

  int builds(const std::string& scene) const {
    const auto found = builds_.find(scene);
    return found == builds_.end() ? 0 : found->second;
  }

  // Ride clips started, in order.
  std::vector<std::string> played() {
    std::vector<std::string> clips;
    for (const PlayRecord& entry : world().system<Audio>().played()) clips.push_back(entry.clip);
    return clips;
  }
  size_t lineCount() const { return log().lines().size(); }

 private:
  void buildLevel(World& w) {
    buildTrackAndTrain(w);
    buildController(w);
    buildCameras(w);
    for (const char* station : {"first", "second"}) {
      w.createObject(std::string("stop1 ") + station).setTag("stop1");
      w.createObject(std::string("station1 ") + station).setTag(triggers::kStation);
    }
    buildPassenger(w, "Passenger1", true, {3.0f, 0.0f, 20.0f});
    buildPassenger(w, "Passenger2", true, {3.0f, 0.0f, 22.0f});
    buildPassenger(w, "Bystander", false, {-8.0f, 0.0f, 30.0f});
    buildSounds(w);

    Slider* slider = w.createObject(names::kSlider).addComponent<Slider>();
    slider->setRange(0.0f, 200.0f);
    slider->setDirection(SliderDirection::Vertical);
    SpeedControl* control = w.createObject(names::kControl).addComponent<SpeedControl>();
    control->courses.push_back({slider, 0.0f, &piece(names::kMainTrack)});
    if (layout_.withGround) w.createObject("Ground").addComponent<Ground>();
  }

  void buildTrackAndTrain(World& w) {
    const float h = layout_.trackHeight;
    TrackBuilder course(w, {0.0f, h, 0.0f});
    course.straight(names::kMainTrack, 100.0f);
    course.curve("Curve", 10.0f, 90.0f);
    course.straight("Far", 300.0f);
    course.setSpeeds(0.0f, 1500.0f, 0.0f, 3000.0f);

    RailCart& lead = car(w, names::kLeadCar, &course.first(), 12.0f);
    lead.gameObject().addComponent<CartTriggerCheck>();
    RailCart* front = &lead;
    for (const char* name : {"Cart2", "Cart3"}) {
      RailCart& behind = car(w, name, nullptr, 0.0f);
      ConfigurableJoint* joint = behind.gameObject().addComponent<ConfigurableJoint>();
      joint->connectedBody = front->body();
      behind.gameObject().addComponent<CartJointCheck>();
      front = &behind;
    }
    for (RailCart* each : {&lead, &cart(2), &cart(3)}) {
      each->gameObject().addComponent<CartCollisionCheck>();
    }
    GameObject& seat = w.createObject("seat1", &lead.gameObject());
    seat.transform().setLocalPosition({0.0f, 0.5f, 0.0f});

    TrackBuilder crossing(w, {-30.0f, h, 60.0f}, 90.0f);
    crossing.straight("AiTrack", 60.0f);
    crossing.setSpeeds(0.0f, 0.0f, 0.0f, 3000.0f);
    car(w, names::kOtherCart, &crossing.first(), 30.0f).gameObject().setActive(false);
  }

  RailCart& car(World& w, const std::string& name, TrackPiece* piece, float distance) {
    GameObject& object = w.createObject(name);
    object.addComponent<Rigidbody>()->mass = kCartMass;
    object.addComponent<BoxCollider>()->size = {1.4f, 1.2f, 2.4f};
    RailCart* railCart = object.addComponent<RailCart>();
    railCart->startPiece = piece;
    railCart->startDistance = distance;
    return *railCart;
  }

  void buildController(World& w) {
    GameObject& manager = w.createObject("GameManager");
    GameManager* gm = manager.addComponent<GameManager>();
    gm->currentLevel = layout_.level;
    gm->handAnimation = &hidden(w, "handAnimation");
    gm->handStopAnimation = &hidden(w, "handStopAnimation");
    gm->trackSwitchHandAnim = &hidden(w, "trackSwitchHandAnim");
    gm->pausePage = &w.createObject("pausePage");
    gm->aiHelpPopUp = &w.createObject("aiHelpPopUp");
    gm->aiHelpPopUp.get()->transform().setPosition({0.0f, 11.0f, 0.0f});
    gm->HUD = &w.createObject("HUD");
    gm->AiCart = &object(names::kOtherCart);
    GameObject& display = hidden(w, "timer");
    Timer* countdown = display.addComponent<Timer>();
    countdown->timerTxt = display.addComponent<Text>();
    countdown->Minutes = 10.0f;
    gm->timer = &display;
  }

  void buildCameras(World& w) {
    GameObject& pivot = w.createObject("pivot", &object(names::kLeadCar));
    GameObject& from = w.createObject("fromPos");
    from.transform().setPosition({0.0f, 40.0f, -60.0f});
    GameObject& to = w.createObject("toPos");
    to.transform().setPosition({0.0f, 10.0f, -20.0f});

    GameObject& main = w.createObject("Main Camera");
    main.setTag(tags::kMainCamera);
    main.addComponent<Camera>();
    main.addComponent<SmoothFollow>()->target = &pivot;
    StartUpCamera* flight = main.addComponent<StartUpCamera>();
    flight->fromPos = &from;
    flight->toPos = &to;
    flight->target = &pivot;

    GameObject& driver = w.createObject("Driver Camera");
    driver.setTag("driverCam");
    driver.addComponent<Camera>()->setEnabled(false);
  }

  void buildPassenger(World& w, const std::string& name, bool waiting, const glm::vec3& at) {
    GameObject& figure = w.createObject(name);
    figure.transform().setPosition(at + glm::vec3(0.0f, layout_.trackHeight, 0.0f));
    if (waiting) figure.setTag(tags::kStationCharacters);
    Rigidbody* body = figure.addComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    figure.addComponent<CapsuleCollider>()->height = 1.6f;
    figure.addComponent<Animator>();
    Characters* person = figure.addComponent<Characters>();
    person->isStationCharacter = waiting;
    person->currentCart = names::kLeadCar;
    person->currentTargetPos = "seat1";
    person->target = &object("seat1");
  }

  void buildSounds(World& w) {
    GameObject& sounds = w.createObject("AllSounds");
    AllSounds* all = sounds.addComponent<AllSounds>();
    for (const char* clip : kRideClips) {
      GameObject& holder = w.createObject(std::string("sound ") + clip, &sounds);
      AudioSource* source = holder.addComponent<AudioSource>();
      source->setPlayOnAwake(false);
      source->setClip(w.system<Audio>().loadClip(clip));
      all->allSounds.emplace_back(source);
    }
  }

  static GameObject& hidden(World& w, const std::string& name) {
    GameObject& object = w.createObject(name);
    object.setActive(false);
    return object;
  }

  Layout layout_;
  std::map<std::string, int> builds_;
};

}  // namespace cc::triggertest
