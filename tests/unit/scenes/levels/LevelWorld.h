#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "level/GameManager.h"
#include "menus/LevelSelection.h"
#include "platform/core/ClassInfo.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/Slider.h"
#include "scenes/GameScenes.h"
#include "scenes/levels/LevelPlan.h"
#include "scenes/levels/LevelScene.h"
#include "scenes/levels/LevelScenes.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::leveltest {

// The fifteen level scenes in a world of their own, with the scenes they lead
// to standing by (counted, not built), a fresh store and the player's slider.
class LevelWorld : public test::WorldHarness {
 public:
  static constexpr double kPlayerFrame = 1.0 / 60.0;
  // Rides run in frames of a few physics steps: the speed law only reads the
  // frame time in the frame the slider moves, which is one of 60 fps.
  static constexpr double kRideFrame = 0.1;

  explicit LevelWorld(int level) : number_(level), plan_(levelData(level)) {
    registerGameClasses();
    registerLevelClasses();
    addLevelScenes(scenes());
    for (const char* name :
         {"LevelComplete", "LevelFailed", "CoasterSelection", "Loading", "Menu"}) {
      scenes().add(name, [this, name](World&) { ++arrivals_[name]; });
    }
    launch();
    LevelSelection::selectedLevel = level;
    world().openScene(level - 1);
  }

  const LevelPlan& plan() const { return plan_; }
  const LevelData& data() const { return plan_.level(); }

  GameManager& gm() { return cached(gm_, "GameManager"); }
  RailCart& lead() { return cached(lead_, names::kLeadCar); }
  Slider& slider() { return cached(slider_, names::kSlider); }
  TrackPiece& piece(const std::string& name) { return component<TrackPiece>(name); }

  void frame(double seconds = kPlayerFrame) { world().frame(seconds); }
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kRideFrame) frame(kRideFrame);
  }
  // Frames until `done` holds, for at most `limit` seconds of game time.
  template <class Done>
  bool until(Done done, double limit) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end || leftTheLevel()) return done();
      frame(timeScale() > 0.0f ? kRideFrame : kPlayerFrame);
    }
    return true;
  }
  // A player who holds the lever at one place and moves it again after each
  // stop (the stop set the brakes under the lead car to 0), until `done`.
  template <class Done>
  bool driveUntil(float lever, Done done, double limit) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end || leftTheLevel()) return done();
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
  bool leftTheLevel() const { return scene() != scenenames::level(number_); }
  int arrivals(const std::string& scene) const {
    const auto found = arrivals_.find(scene);
    return found == arrivals_.end() ? 0 : found->second;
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
  std::map<std::string, int> arrivals_;
  Ref<GameManager> gm_;
  Ref<RailCart> lead_;
  Ref<Slider> slider_;
};

}  // namespace cc::leveltest
