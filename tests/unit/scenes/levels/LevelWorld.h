#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "menus/LevelSelection.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/Slider.h"
#include "scenes/GameScenes.h"
#include "scenes/levels/LevelPlan.h"
#include "scenes/levels/LevelScene.h"
#include "scenes/levels/LevelScenes.h"
#include "state/SceneNames.h"

namespace cc::leveltest {

// The fifteen level scenes in a world of their own, with the scenes they lead
// to standing by (counted, not built), a fresh store and the player's slider.
class LevelWorld {
 public:
  static constexpr double kPlayerFrame = 1.0 / 60.0;
  // Rides run in frames of a few physics steps: the speed law only reads the
  // frame time in the frame the slider moves, which is one of 60 fps.
  static constexpr double kRideFrame = 0.1;

  explicit LevelWorld(int level) : number_(level), plan_(levelData(level)) {
    registerGameClasses();
    registerLevelClasses();
    ClassRegistry::instance().resetAllStatics();
    addLevelScenes(scenes_);
    for (const char* name :
         {"LevelComplete", "LevelFailed", "CoasterSelection", "Loading", "Menu"}) {
      scenes_.add(name, [this, name](World&) { ++arrivals_[name]; });
    }
    world_ = std::make_unique<World>(WorldSetup{&scenes_, &store_, &services_, &log_});
    LevelSelection::selectedLevel = level;
    world_->openScene(level - 1);
  }

  World& world() { return *world_; }
  const LevelPlan& plan() const { return plan_; }
  const LevelData& data() const { return plan_.level(); }

  GameObject& object(const std::string& name) {
    GameObject* found = world_->findIncludingInactive(name);
    if (!found) throw std::runtime_error("the level has no object " + name);
    return *found;
  }
  template <class T>
  T& component(const std::string& name) {
    T* found = object(name).getComponent<T>();
    if (!found) throw std::runtime_error(name + " lacks the component");
    return *found;
  }
  GameManager& gm() { return cached(gm_, "GameManager"); }
  RailCart& lead() { return cached(lead_, names::kLeadCar); }
  Slider& slider() { return cached(slider_, names::kSlider); }
  TrackPiece& piece(const std::string& name) { return component<TrackPiece>(name); }

  void frame(double seconds = kPlayerFrame) { world_->frame(seconds); }
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kRideFrame) frame(kRideFrame);
  }
  // Frames until `done` holds, for at most `limit` seconds of game time.
  template <class Done>
  bool until(Done done, double limit) {
    const double end = world_->time().time() + limit;
    while (!done()) {
      if (world_->time().time() > end || leftTheLevel()) return done();
      frame(world_->time().timeScale() > 0.0f ? kRideFrame : kPlayerFrame);
    }
    return true;
  }
  // A player who holds the lever at one place and moves it again after each
  // stop (the stop set the brakes under the lead car to 0), until `done`.
  template <class Done>
  bool driveUntil(float lever, Done done, double limit) {
    const double end = world_->time().time() + limit;
    while (!done()) {
      if (world_->time().time() > end || leftTheLevel()) return done();
      const TrackPiece* under = lead().currentPiece();
      if (timeScale() == 0.0f || !slider().acceptsInput()) {
        frame(timeScale() > 0.0f ? kRideFrame : kPlayerFrame);
      } else if (slider().value() != lever) {
        drag(lever);
      } else if (under && under->brakeTargetSpeed == 0.0f && lever > 0.0f) {
        drag(lever - 1.0f);
      } else {
        frame(kRideFrame);
      }
    }
    return true;
  }
  // The opening shot: the controller lets the ride go 6 s after the start.
  void playOpening() {
    run(6.1);
    frame();
  }
  // The player drags the lever, at 60 frames per second.
  void drag(float value) {
    slider().queueDragTo(value);
    frame(kPlayerFrame);
  }

  float speed() { return lead().speed; }
  double now() const { return world_->time().time(); }
  float timeScale() const { return world_->time().timeScale(); }
  bool leftTheLevel() const { return world_->sceneName() != scenenames::level(number_); }
  const std::string& scene() const { return world_->sceneName(); }
  int arrivals(const std::string& scene) const {
    const auto found = arrivals_.find(scene);
    return found == arrivals_.end() ? 0 : found->second;
  }

  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const Log::Line& line : log_.lines()) {
      if (line.level == Log::Level::Error) found.push_back(line.text);
    }
    return found;
  }
  int count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(log_.lines().begin(), log_.lines().end(),
                      [&](const Log::Line& line) { return line.text == text; }));
  }

  // Where the lead car stands: a piece and the distance along it.
  bool leadIsWithin(const std::string& piece, float from, float to) {
    RailCart& car = lead();
    if (car.pieceName() != piece) return false;
    const float at = car.distanceAlongPiece();
    return at >= *plan_.distanceOn(piece, from) && at <= *plan_.distanceOn(piece, to);
  }

 private:
  // Looked up once: rides ask for these every frame.
  template <class T>
  T& cached(Ref<T>& known, const std::string& name) {
    if (T* found = known.get()) return *found;
    T& found = component<T>(name);
    known = &found;
    return found;
  }

  int number_;
  LevelPlan plan_;
  SceneRegistry scenes_;
  MemoryStore store_;
  HeadlessServices services_;
  Log log_;
  std::unique_ptr<World> world_;
  std::map<std::string, int> arrivals_;
  Ref<GameManager> gm_;
  Ref<RailCart> lead_;
  Ref<Slider> slider_;
};

}  // namespace cc::leveltest
