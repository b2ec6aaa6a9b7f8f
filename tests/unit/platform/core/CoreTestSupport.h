#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/core/World.h"
#include "tests/support/CaseName.h"
#include "tests/support/WorldFixture.h"

namespace cc::coretest {

using test::kFrame60;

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

// The shared test world, with the probe's hooks cleared around each case.
// Public, so that table cases (lambdas) can drive it.
class WorldTest : public test::WorldTest {
 public:
  void SetUp() override { Probe::clearHooks(); }
  void TearDown() override { Probe::clearHooks(); }

  // Frames with a "frame" line before each, for journals that span frames.
  void markedFrames(int count, double seconds = kTinyFrame) {
    for (int i = 0; i < count; ++i) {
      log().info("frame");
      world().frame(seconds);
    }
  }

  GameObject& spawn(const std::string& name, GameObject* parent = nullptr) {
    return world().createObject(name, parent);
  }
};

}  // namespace cc::coretest
