/*
 * Runs one small component through a scene's life in a headless world and reads the result from
 * the log, whose order of lines is the proof that awake, enable and start come in turn. A timer
 * and a routine are then started by hand and 60 frames of 1/60 s drive both. Destroying the object
 * ends the test.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"

namespace cc {
namespace {

class Recorder : public Component {
  CC_COMPONENT(Recorder)
 public:
  static void describe(ClassBuilder<Recorder>& c) {
    c.field("count", &Recorder::count).op("Tick", &Recorder::Tick);
  }
  void awake() override { log().info(gameObject().name() + " awake"); }
  void onEnable() override { log().info(gameObject().name() + " enable"); }
  void start() override { log().info(gameObject().name() + " start"); }
  void update() override { ++count; }
  void Tick() { log().info("tick " + std::to_string(count)); }
  Routine waitAndSay() {
    co_await waitForSeconds(0.5);
    log().info("half a second");
  }
  int count = 0;
};

TEST(Smoke, SceneLifecycleTimersAndRoutines) {
  SceneRegistry scenes;
  scenes.add("A", [](World& w) { w.createObject("a").addComponent<Recorder>(); });
  Log log;
  HeadlessServices services;
  World world({&scenes, nullptr, &services, &log});
  ASSERT_TRUE(world.openScene(0));
  auto* rec = world.findObjectOfType<Recorder>();
  ASSERT_NE(rec, nullptr);
  rec->invoke("Tick", 0.1);
  rec->startRoutine(rec->waitAndSay());
  for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
  std::vector<std::string> lines;
  for (auto& l : log.lines()) lines.push_back(l.text);
  // The 0.1 s timer spans six frames of 1/60 s, so count stands at 6 when Tick logs it.
  EXPECT_EQ(lines, (std::vector<std::string>{"a awake", "a enable", "a start", "tick 6",
                                             "half a second"}));
  Ref<Recorder> ref = rec;
  world.destroy(rec->gameObject());
  // The reference reads as empty straight after destroy, before another frame has run.
  EXPECT_FALSE(ref);
  world.frame(1.0 / 60);
  EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace cc
