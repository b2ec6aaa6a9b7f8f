#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

namespace cc::test {

inline constexpr double kFrame60 = 1.0 / 60.0;

// The world a unit test plays in, on parts of its own: a log that stays
// silent, the headless services, a scene list and a store in memory. A
// fixture adds its scenes and registers its classes first, then makes the
// world; launch() is a run of the app on one installation, so a second
// launch keeps the store and the services and starts everything else anew.
//
// The world is dropped before the parts it stands on. A fixture that hands
// the world more of its own (ad networks, an HTTP client) closes the world
// in its destructor, before those go.
class WorldHarness {
 public:
  WorldHarness() = default;
  WorldHarness(const WorldHarness&) = delete;
  WorldHarness& operator=(const WorldHarness&) = delete;

  // What the next world is made with: the parts above, and whatever a
  // fixture adds (ad networks, a seed) before it makes the world.
  WorldSetup& setup() { return setup_; }

  // A world over the parts, replacing the one there was.
  World& makeWorld() {
    world_.reset();
    world_ = std::make_unique<World>(setup_);
    return *world_;
  }
  // A run of the app: every class's statics back to their start values, the
  // services told of the new run, a fresh world over the same store.
  World& launch() {
    world_.reset();
    ClassRegistry::instance().resetAllStatics();
    services_.relaunch();
    return makeWorld();
  }
  void closeWorld() { world_.reset(); }

  World& world() const {
    if (!world_) throw std::logic_error("the fixture has not made its world yet");
    return *world_;
  }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  HeadlessServices& services() { return services_; }
  const HeadlessServices& services() const { return services_; }
  SceneRegistry& scenes() { return scenes_; }
  MemoryStore& store() { return store_; }
  const MemoryStore& store() const { return store_; }

  // Frames and the clocks.
  void frames(int count, double seconds = kFrame60) {
    for (int i = 0; i < count; ++i) world().frame(seconds);
  }
  // `seconds` of game time in frames of `frameSeconds`: as many frames as
  // come nearest, so a quarter second at 60 fps is 15 frames, not 14.
  void advance(double seconds, double frameSeconds = kFrame60) {
    frames(static_cast<int>(std::lround(seconds / frameSeconds)), frameSeconds);
  }
  double now() const { return world().time().time(); }
  float timeScale() const { return world().time().timeScale(); }
  const std::string& scene() const { return world().sceneName(); }

  // The log: every line, the error lines, how often a line was written.
  std::vector<std::string> lines() const { return textsFrom(0, false); }
  std::vector<std::string> errors() const { return textsFrom(0, true); }
  int count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(log_.lines().begin(), log_.lines().end(),
                      [&](const Log::Line& line) { return line.text == text; }));
  }
  bool logged(const std::string& text) const { return count(text) > 0; }
  // Lines written from now on can be read with linesSinceMark().
  void markLog() { mark_ = log_.lines().size(); }
  std::vector<std::string> linesSinceMark() const { return textsFrom(mark_, false); }
  bool loggedSinceMark(const std::string& text) const {
    const std::vector<std::string> since = linesSinceMark();
    return std::find(since.begin(), since.end(), text) != since.end();
  }

  // Objects by name, hidden ones too. A missing one throws, naming it, so
  // the test fails there instead of reading through a null pointer.
  GameObject& object(const std::string& name) const {
    GameObject* found = world().findIncludingInactive(name);
    if (!found) throw std::runtime_error("the world has no object " + name);
    return *found;
  }
  template <class T>
  T& component(const std::string& name) const {
    T* found = object(name).getComponent<T>();
    if (!found) throw std::runtime_error(name + " has no " + std::string(T::kClassName));
    return *found;
  }
  bool active(const std::string& name) const { return object(name).activeSelf(); }

 private:
  std::vector<std::string> textsFrom(size_t first, bool errorsOnly) const {
    std::vector<std::string> texts;
    for (size_t i = std::min(first, log_.lines().size()); i < log_.lines().size(); ++i) {
      const Log::Line& line = log_.lines()[i];
      if (!errorsOnly || line.level == Log::Level::Error) texts.push_back(line.text);
    }
    return texts;
  }

  Log log_;
  HeadlessServices services_;
  SceneRegistry scenes_;
  MemoryStore store_;
  WorldSetup setup_{&scenes_, &store_, &services_, &log_};
  size_t mark_ = 0;
  std::unique_ptr<World> world_;  // last, so that it goes first
};

// The harness as a gtest fixture with its world made at once, for tests
// that build the few objects they need.
class WorldTest : public ::testing::Test, public WorldHarness {
 public:
  WorldTest() { makeWorld(); }
};

}  // namespace cc::test
