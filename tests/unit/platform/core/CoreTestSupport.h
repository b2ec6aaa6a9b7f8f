#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"

namespace cc::coretest {

inline constexpr double kFrame60 = 1.0 / 60.0;
// Short enough that a handful of frames never reaches a physics step, so that
// notification journals only show what a case is about.
inline constexpr double kTinyFrame = 0.001;

// Writes every notification it receives into the world's log as
// "<object> <notification>" and then runs the test's hook for that line, so a
// case can disable, destroy or activate things from inside any notification.
// Hooks are keyed by the line, e.g. "a start"; set them before the component
// exists, since a component added at run time is awoken inside addComponent.
class Probe : public Component {
  CC_COMPONENT(Probe)
 public:
  using Hook = std::function<void(Probe&)>;

  static void on(const std::string& line, Hook hook) { hooks()[line] = {std::move(hook), false}; }
  static void once(const std::string& line, Hook hook) { hooks()[line] = {std::move(hook), true}; }
  static void clearHooks() { hooks().clear(); }

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void onTap() override { note("onTap"); }

 private:
  struct Entry {
    Hook hook;
    bool once = false;
  };
  static std::map<std::string, Entry>& hooks() {
    static std::map<std::string, Entry> table;
    return table;
  }

  void note(const char* notification) {
    const std::string line = gameObject().name() + " " + notification;
    log().info(line);
    auto found = hooks().find(line);
    if (found == hooks().end()) return;
    // Take the hook out before running it: it may replace itself.
    Entry entry = found->second;
    if (entry.once) hooks().erase(found);
    entry.hook(*this);
  }
};

// A collider stand-in: taps reach an object only through an enabled one.
class TapCollider : public Component {
  CC_COMPONENT(TapCollider)
 public:
  bool isTapTarget() const override { return enabled(); }
};

// One world with its own scenes, log and services. Public, so that table
// cases (lambdas) can drive it.
class WorldTest : public ::testing::Test {
 public:
  WorldTest() : world({&scenes, nullptr, &services, &log}) {}
  void SetUp() override { Probe::clearHooks(); }
  void TearDown() override { Probe::clearHooks(); }

  void frames(int count, double seconds = kFrame60) {
    for (int i = 0; i < count; ++i) world.frame(seconds);
  }
  // Frames with a "frame" line before each, for journals that span frames.
  void markedFrames(int count, double seconds = kTinyFrame) {
    for (int i = 0; i < count; ++i) {
      log.info("frame");
      world.frame(seconds);
    }
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const Log::Line& line : log.lines()) texts.push_back(line.text);
    return texts;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> texts;
    for (const Log::Line& line : log.lines()) {
      if (line.level == Log::Level::Error) texts.push_back(line.text);
    }
    return texts;
  }
  // Lines written from now on can be read with linesSinceMark().
  void markLog() { mark_ = log.lines().size(); }
  std::vector<std::string> linesSinceMark() const {
    const std::vector<std::string> all = lines();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark_), all.end()};
  }

  GameObject& spawn(const std::string& name, GameObject* parent = nullptr) {
    return world.createObject(name, parent);
  }
  GameObject& object(const std::string& name) {
    GameObject* found = world.findIncludingInactive(name);
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
  }

  SceneRegistry scenes;
  Log log;
  HeadlessServices services;
  World world;

 private:
  size_t mark_ = 0;
};

// Names usable as gtest parameter names: letters, digits and underscores.
inline std::string testName(std::string text) {
  for (char& c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return text;
}

// Prints a case as its name in failure messages; bring it into a test file's
// own namespace with `using coretest::PrintTo;` so that gtest finds it.
template <class Case>
requires requires(const Case& c) {
  std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Names parameterised cases after their `name` member.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    return testName(param.param.name);
  }
};

}  // namespace cc::coretest
