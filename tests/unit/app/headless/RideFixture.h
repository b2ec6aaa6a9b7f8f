#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/headless/Autopilot.h"
#include "level/GameManager.h"
#include "menus/LevelSelection.h"
#include "platform/core/ClassInfo.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/Slider.h"
#include "scenes/GameScenes.h"
#include "scenes/levels/LevelData.h"
#include "scenes/levels/LevelScene.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::autopilottest {

// A small level of the test's own, built as the game builds its levels, in a
// world of its own with the scenes a ride leads to standing by (empty), a
// fresh store and the driver at the wheel (or a player's hand, for the
// rides that show what goes wrong without it).
class RideFixture : public test::WorldHarness {
 public:
  explicit RideFixture(const LevelData& level, int fps = 60)
      : number_(level.number), frameSeconds_(1.0 / fps) {
    registerGameClasses();
    scenes().add(levelScene(), [level](World& world) { buildLevelScene(world, level); });
    for (const char* name :
         {"LevelComplete", "LevelFailed", "CoasterSelection", "Loading", "Menu"}) {
      scenes().add(name, [](World&) {});
    }
    launch();
    LevelSelection::selectedLevel = number_;
    world().openScene(0);
    driver_.setReporter([this](const Autopilot::Event& event) { events_.push_back(event.text); });
  }

  Autopilot& driver() { return driver_; }
  std::string levelScene() const { return scenenames::level(number_); }
  bool inTheLevel() const { return scene() == levelScene(); }

  GameManager& controller() { return *world().findObjectOfType<GameManager>(true); }
  Slider& lever() { return component<Slider>(names::kSlider); }
  RailCart& lead() { return *world().find(names::kLeadCar)->getComponent<RailCart>(); }
  TrackPiece& piece(const std::string& name) { return component<TrackPiece>(name); }

  // One frame with the driver's look before it, or the player's hand alone.
  void frame() {
    if (driving_) driver_.beforeFrame(world());
    world().frame(frameSeconds_);
    if (watch_ && inTheLevel()) watch_();
  }
  void takeTheWheel(bool driving) { driving_ = driving; }
  // Called after every frame in the level, for what a test follows along
  // the ride.
  void watch(std::function<void()> each) { watch_ = std::move(each); }

  // Frames until `done` holds or `seconds` of game time have passed (or the
  // level is left); whether it held.
  bool rideUntil(const std::function<bool()>& done, double seconds) {
    const double end = now() + seconds;
    while (!done()) {
      if (now() > end || !inTheLevel()) return done();
      frame();
    }
    return true;
  }
  // The ride to its end; the scene it ended in.
  std::string rideToTheEnd(double seconds = 240.0) {
    rideUntil([this] { return !inTheLevel(); }, seconds);
    return scene();
  }
  // The opening shot, until the ride starts (the HUD comes up after 6 s).
  void playOpening() {
    rideUntil([this] { return now() > 6.0 && controller().HUD.get()->activeSelf(); }, 8.0);
  }
  // A player's drag, delivered by the next frame.
  void drag(float value) {
    lever().queueDragTo(value);
    frame();
  }

  const std::vector<std::string>& events() const { return events_; }
  int eventsStartingWith(const std::string& start) const {
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(),
                      [&](const std::string& e) { return e.starts_with(start); }));
  }

 private:
  int number_;
  double frameSeconds_;
  Autopilot driver_;
  bool driving_ = true;
  std::function<void()> watch_;
  std::vector<std::string> events_;
};

// The start of every fixture: a level numbered `number` (which decides its
// set-up: 1 teaches the throttle, 2 the switch) whose course begins with a
// 40 m "TrackMain" heading north, and a countdown long enough for any of
// them.
inline LevelData fixtureLevel(int number, const std::string& title) {
  LevelData level;
  level.number = number;
  level.title = title;
  level.countdown = {4, 0};
  level.scatter = {0, 0, 0, 0, 1};
  level.course.from({0.0f, 1.0f, 0.0f}, 0.0f).straight(40.0f);
  return level;
}

// A course's end: a straight, then the parking piece with its volume.
inline void parkAtTheEnd(LevelData& level) {
  level.course.cruise().straight(40.0f);
  level.course.station().straight(60.0f).name("Parking");
  level.parking = {"Parking", 15.0f, 25.0f, 1};
}

}  // namespace cc::autopilottest
