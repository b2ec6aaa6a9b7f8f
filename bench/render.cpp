// Frame time of a ride in motion at 1280x720 and the peak memory of the
// window build. Needs a display (run under xvfb-run with Mesa's software
// renderer for the figures the project tracks):
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_render
//
// Goals: median frame under 8 ms, peak memory under 250 MB. The frame is the
// whole of it: the world's frame (physics, rails, components) and the
// drawing of the world and its screens, waited for with glFinish.

#include <benchmark/benchmark.h>

#if COASTER_HAS_WINDOW

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/window/FrameRenderer.h"
#include "app/window/GameWindow.h"
#include "app/window/Showcase.h"
#include "app/window/gl/Gl.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Resident memory at its highest so far, in megabytes.
double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

// CPU time of the whole process (the renderer's threads too), in seconds.
double processSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The window, the renderer and a world playing the showcase ride.
struct RideOnScreen {
  cc::GameWindow window;
  cc::FrameRenderer renderer;
  cc::SceneRegistry scenes;
  cc::MemoryStore store;
  cc::HeadlessServices services;
  cc::Log log;
  std::unique_ptr<cc::World> world;
  std::string error;

  bool open(bool shadows) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    if (!window.open("Coaster Conductor bench",
                     getenv("X_SMALL") ? glm::ivec2(640, 360) : cc::GameWindow::kDefaultSize, false,
                     error)) {
      return false;
    }
    SDL_GL_SetSwapInterval(0);
    std::vector<std::string> warnings;
    if (!renderer.init(error, warnings)) return false;
    renderer.setShadows(shadows);
    cc::addShowcaseScene(scenes);
    world = std::make_unique<cc::World>(cc::WorldSetup{&scenes, &store, &services, &log});
    world->openScene(0);
    // Into the ride: the train is rolling and the scenery is made.
    for (int i = 0; i < 120; ++i) frame();
    return true;
  }

  void frame() {
    world->frame(kFrameSeconds);
    renderer.draw(*world, window.drawableSize(), nullptr);
    glFinish();
    window.swap();
  }

  ~RideOnScreen() {
    world.reset();
    SDL_Quit();
  }
};

void rideInMotion(benchmark::State& state, bool shadows) {
  RideOnScreen ride;
  if (!ride.open(shadows)) {
    state.SkipWithError(("no window: " + ride.error).c_str());
    return;
  }
  std::vector<double> frames;
  const double cpuBefore = processSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ride.frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frames.push_back(took.count() * 1000.0);
  }
  // All the CPU a frame takes, on however many cores: a figure a busy
  // machine disturbs less than the wall clock.
  state.counters["cpu_ms_per_frame"] =
      frames.empty() ? 0.0 : (processSeconds() - cpuBefore) * 1000.0 / frames.size();
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["p95_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 95 / 100];
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["draw_calls"] = static_cast<double>(ride.renderer.stats().drawCalls);
  state.counters["instances"] = static_cast<double>(ride.renderer.stats().instances);
  state.counters["triangles"] = static_cast<double>(ride.renderer.stats().triangles);
}

void BM_RideInMotion(benchmark::State& state) {
  rideInMotion(state, true);
}
void BM_RideInMotionWithoutShadows(benchmark::State& state) {
  rideInMotion(state, false);
}

}  // namespace

BENCHMARK(BM_RideInMotion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_RideInMotionWithoutShadows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

#else

namespace {
void BM_RideInMotion(benchmark::State& state) {
  state.SkipWithError("this build has no window front end");
  for (auto _ : state) {
  }
}
}  // namespace
BENCHMARK(BM_RideInMotion);

#endif

BENCHMARK_MAIN();
