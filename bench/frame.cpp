// Cost of one frame of the engine's loop. The goal is under 20 us per 1,000
// component notifications (update, lateUpdate and fixedUpdate together). The
// "per1000" counter is the time per 1,000 notifications (printed in seconds,
// so 5u reads 5 us); "notifications" is how many one frame delivers.
//
// The scene is the usual shape of a ride: every object has one component
// that moves it each frame, one that follows in lateUpdate (a camera rig, a
// label) and one physics body stepped at 50 Hz, so a 60 fps frame runs the
// physics phase five times in six.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"

namespace {

using namespace cc;

// Every notification counts itself, so the figure doesn't depend on guessing
// how many physics steps a run of frames had.
uint64_t notifications = 0;

class Spinner : public Component {
  CC_COMPONENT(Spinner)
 public:
  void update() override {
    ++notifications;
    angle += speed * static_cast<float>(world().time().deltaTime());
  }
  float angle = 0.0f;
  float speed = 90.0f;
};

class Follower : public Component {
  CC_COMPONENT(Follower)
 public:
  void lateUpdate() override {
    ++notifications;
    smoothed += (target - smoothed) * 0.1f;
  }
  float smoothed = 0.0f;
  float target = 1.0f;
};

class Body : public Component {
  CC_COMPONENT(Body)
 public:
  void fixedUpdate() override {
    ++notifications;
    const float step = static_cast<float>(world().time().deltaTime());
    velocity -= 9.81f * step;
    height += velocity * step;
  }
  float velocity = 0.0f;
  float height = 100.0f;
};

class Mover : public Component {
  CC_COMPONENT(Mover)
 public:
  void update() override {
    ++notifications;
    offset += 0.01f;
  }
  float offset = 0.0f;
};

// The loaded scene and the world that plays it, ready to run frames.
class Ride {
 public:
  Ride(int activeObjects, int inactiveObjects, bool allUpdating)
      : world_({&scenes_, nullptr, &services_, &log_}) {
    scenes_.add("Ride", [=](World& w) {
      for (int i = 0; i < activeObjects + inactiveObjects; ++i) {
        GameObject& object = w.createObject("car" + std::to_string(i));
        if (allUpdating) {
          object.addComponent<Mover>();
          object.addComponent<Mover>();
          object.addComponent<Mover>();
        } else {
          object.addComponent<Spinner>();
          object.addComponent<Follower>();
          object.addComponent<Body>();
        }
        if (i >= activeObjects) object.setActive(false);
      }
    });
    world_.openScene(0);
    // Past the start phase and into a steady rhythm of physics steps.
    for (int i = 0; i < 12; ++i) world_.frame(kFrame);
  }

  void frame() { world_.frame(kFrame); }

 private:
  static constexpr double kFrame = 1.0 / 60.0;

  SceneRegistry scenes_;
  Log log_;
  HeadlessServices services_;
  World world_;
};

void runFrames(benchmark::State& state, Ride& ride) {
  notifications = 0;
  for (auto _ : state) ride.frame();
  const double delivered = static_cast<double>(notifications);
  state.counters["notifications"] = delivered / static_cast<double>(state.iterations());
  state.counters["per1000"] = benchmark::Counter(
      delivered / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The goal's scene: 1,000 objects with an update, a lateUpdate and a
// fixedUpdate component each.
void BM_FrameMixedRide(benchmark::State& state) {
  Ride ride(static_cast<int>(state.range(0)), 0, false);
  runFrames(state, ride);
}
BENCHMARK(BM_FrameMixedRide)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every component updates every frame: the most notifications per object.
void BM_FrameAllUpdating(benchmark::State& state) {
  Ride ride(static_cast<int>(state.range(0)), 0, true);
  runFrames(state, ride);
}
BENCHMARK(BM_FrameAllUpdating)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Menus and hidden effects sit inactive in the scene; what do they cost the
// 1,000 live objects?
void BM_FrameWithInactiveObjects(benchmark::State& state) {
  Ride ride(1000, static_cast<int>(state.range(0)), false);
  runFrames(state, ride);
}
BENCHMARK(BM_FrameWithInactiveObjects)->Arg(1000)->Arg(9000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
