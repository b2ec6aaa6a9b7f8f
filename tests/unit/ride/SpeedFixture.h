#pragma once

#include <string>

#include "level/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackBuilder.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Slider.h"
#include "ride/SpeedControl.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::speedtest {

// What the scene's pieces start with, so that a test sees which ones the
// slider wrote: no slider speed ever comes out as these.
inline constexpr float kSceneAcceleration = 7.0f;
inline constexpr float kSceneBrake = 9.0f;

struct Layout {
  int level = 3;
  bool withCart = true;
  bool withController = true;
  // Where the player's cart stands: on the course, or on the siding beside it.
  bool cartOnSiding = false;
};

// The speed control of a level in a small world: a course of three pieces
// ("TrackMain", "Second", "Third"), a siding that is not part of it, the
// player's cart "Cart1" on the course, the slider "Verticle Slider" and a level
// controller that is there to be read but does not run its level (its flags
// are the test's to set).
class SpeedRun : public test::WorldHarness {
 public:
  explicit SpeedRun(Layout layout = {}) {
    registerClass<GameManager>();
    registerClass<SpeedControl>();
    World& w = launch();

    TrackBuilder course(w, {0, 0, 0});
    for (const char* name : {names::kMainTrack, "Second", "Third"}) course.straight(name, 40.0f);
    course.setSpeeds(kSceneAcceleration, 200.0f, kSceneBrake, 200.0f);
    TrackBuilder siding(w, {50, 0, 0});
    siding.straight("Siding", 200.0f);
    siding.setSpeeds(kSceneAcceleration, 200.0f, kSceneBrake, 200.0f);

    if (layout.withController) buildController(w, layout.level);
    slider_ = &makeSlider(w, names::kSlider);
    if (layout.withCart) {
      cart_ =
          &makeCart(w, names::kLeadCar, layout.cartOnSiding ? "Siding" : names::kMainTrack, 5.0f);
    }
    control_ = w.createObject(names::kControl).addComponent<SpeedControl>();
    control_->courses.push_back({slider_, 0.0f, &piece(names::kMainTrack)});
    frame();
  }

  SpeedControl& control() { return *control_; }
  Slider& slider() { return *slider_; }
  RailCart& cart() { return *cart_; }
  GameManager& gm() { return *GameManager::_instance.get(); }
  TrackPiece& piece(const std::string& name) { return component<TrackPiece>(name); }

  // A frame at the given rate; the control sees the slider as it is now.
  void frame(double framesPerSecond = 60.0) { world().frame(1.0 / framesPerSecond); }
  void move(float value, double framesPerSecond = 60.0) { move(*slider_, value, framesPerSecond); }
  void move(Slider& slider, float value, double framesPerSecond = 60.0) {
    slider.setValue(value);
    frame(framesPerSecond);
  }

  Slider& makeSlider(World& w, const std::string& name) {
    Slider* slider = w.createObject(name).addComponent<Slider>();
    slider->setRange(0.0f, 200.0f);
    slider->setDirection(SliderDirection::Vertical);
    return *slider;
  }
  RailCart& makeCart(World& w, const std::string& name, const std::string& on, float distance) {
    GameObject& object = w.createObject(name);
    object.addComponent<Rigidbody>()->mass = 500.0f;
    object.addComponent<BoxCollider>()->size = {1.4f, 1.2f, 2.4f};
    RailCart* cart = object.addComponent<RailCart>();
    cart->startPiece = &piece(on);
    cart->startDistance = distance;
    return *cart;
  }

  struct Speeds {
    float acceleration;
    float brake;
  };
  Speeds speedsOf(const std::string& name) {
    const TrackPiece& p = piece(name);
    return {p.accelerationTargetSpeed, p.brakeTargetSpeed};
  }
  bool untouched(const std::string& name) {
    const Speeds s = speedsOf(name);
    return s.acceleration == kSceneAcceleration && s.brake == kSceneBrake;
  }

 private:
  void buildController(World& w, int level) {
    GameObject& object = w.createObject("GameManager");
    GameManager* gm = object.addComponent<GameManager>();
    // Read, never run: the opening shot and its cameras are not part of this.
    gm->setEnabled(false);
    gm->currentLevel = level;
    gm->handAnimation = &w.createObject("handAnimation");
    gm->handStopAnimation = &w.createObject("handStopAnimation");
    GameManager::_instance = gm;
  }

  SpeedControl* control_ = nullptr;
  Slider* slider_ = nullptr;
  RailCart* cart_ = nullptr;
};

}  // namespace cc::speedtest
