// A whole level played by the autopilot, headless at 60 frames per second,
// as `coaster --headless --autoplay --level N` plays it (a memory store
// instead of the save file). The goal is at least 1,000 times faster than
// real time on one core: the "x_real_time" counter is game seconds per
// second of the benchmark's own time (printed as a rate: 1.2k/s reads 1,200
// times real time). "frames" is how many frames the ride took, "per_frame"
// what one cost on average, the driver's look included (printed in seconds:
// 12u reads 12 us).
//
//   bench_autoplay --benchmark_filter=Level/15
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/headless/App.h"
#include "app/headless/Autopilot.h"
#include "menus/LevelSelection.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

namespace {

using namespace cc;

constexpr double kLevelLimitSeconds = 900.0;

struct Ride {
  double gameSeconds = 0.0;
  long long frames = 0;
  bool completed = false;
};

// One fresh start of the level, played until its scene is left.
Ride playLevel(App& app, int level) {
  const std::string scene = "Level" + std::to_string(level);
  World& world = app.launch(scene);
  LevelSelection::selectedLevel = level;
  Ride ride;
  while (world.sceneName() == scene && world.time().time() < kLevelLimitSeconds) {
    app.frame();
    ++ride.frames;
  }
  ride.gameSeconds = world.time().time();
  ride.completed = world.sceneName() == "LevelComplete" || world.sceneName() == "Loading";
  return ride;
}

void BM_AutopilotLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  HeadlessServices services;
  AppSettings settings;
  App app(settings, services, std::make_unique<MemoryStore>());
  app.setAutopilot(true);
  double gameSeconds = 0.0;
  long long frames = 0;
  bool allCompleted = true;
  for (auto _ : state) {
    const Ride ride = playLevel(app, level);
    gameSeconds += ride.gameSeconds;
    frames += ride.frames;
    allCompleted = allCompleted && ride.completed;
  }
  if (!allCompleted) state.SkipWithError("the autopilot did not complete the level");
  const double rides = static_cast<double>(state.iterations());
  state.counters["game_seconds"] = gameSeconds / rides;
  state.counters["frames"] = static_cast<double>(frames) / rides;
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutopilotLevel)
    ->Name("Level")
    ->DenseRange(1, 15)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
