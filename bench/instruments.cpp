// What the ride's instruments cost a headless level: the telemetry on the
// lead car, the gauge in the HUD and the replay recorder, against the same
// level played by the autopilot with all three switched off. The goal is
// under 2 % of the level's time. "frames" is how many frames the ride took.
//
//   bench_instruments --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/headless/App.h"
#include "app/headless/ReplayFile.h"
#include "menus/LevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "ride/RideTelemetry.h"
#include "ride/TelemetryGauge.h"
#include "state/SceneNames.h"

namespace {

using namespace cc;

// The longest of the game's levels, by frames.
constexpr int kLongestLevel = 15;
constexpr double kLevelLimitSeconds = 900.0;

long long playLevel(App& app, bool instruments) {
  const std::string scene = scenenames::level(kLongestLevel);
  app.recorder().setOn(instruments);
  World& world = app.launch(scene);
  LevelSelection::selectedLevel = kLongestLevel;
  if (!instruments) {
    for (RideTelemetry* meter : world.findObjectsOfType<RideTelemetry>(true)) {
      meter->setEnabled(false);
    }
    for (TelemetryGauge* gauge : world.findObjectsOfType<TelemetryGauge>(true)) {
      gauge->setEnabled(false);
    }
  }
  long long frames = 0;
  while (world.sceneName() == scene && world.time().time() < kLevelLimitSeconds) {
    app.frame();
    ++frames;
  }
  return frames;
}

void BM_Level(benchmark::State& state) {
  const bool instruments = state.range(0) != 0;
  HeadlessServices services;
  App app(AppSettings{}, services, std::make_unique<MemoryStore>());
  app.setAutopilot(true);
  long long frames = 0;
  for (auto _ : state) frames += playLevel(app, instruments);
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  if (instruments) {
    state.counters["replay_bytes"] =
        static_cast<double>(encodeReplay(app.recorder().replay()).size());
  }
}
BENCHMARK(BM_Level)
    ->ArgName("instruments")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
