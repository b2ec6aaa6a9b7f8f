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
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/window/FrameRenderer.h"
#include "app/window/GameWindow.h"
#include "app/window/Showcase.h"
#include "app/window/gl/Gl.h"
#include "level/WreckEffects.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Slider.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Starts the resident-memory high point afresh, so each bench reports its
// own peak rather than the highest of every bench run before it in this
// process. Freed heap goes back to the system first.
void restartPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Resident memory at its highest since the last restart, in megabytes.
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

// CPU time of the calling thread alone, in seconds.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Where the frames come from: the renderer's showcase ride in a world of its
// own, or a level of the game a few seconds into the ride.
class Ride {
 public:
  virtual ~Ride() = default;
  virtual cc::World& world() = 0;
  virtual void step() = 0;
};

class ShowcaseRide : public Ride {
 public:
  ShowcaseRide() {
    cc::addShowcaseScene(scenes_);
    world_ = std::make_unique<cc::World>(cc::WorldSetup{&scenes_, &store_, &services_, &log_});
    world_->openScene(0);
  }
  cc::World& world() override { return *world_; }
  void step() override { world_->frame(kFrameSeconds); }

 private:
  cc::SceneRegistry scenes_;
  cc::MemoryStore store_;
  cc::HeadlessServices services_;
  cc::Log log_;
  std::unique_ptr<cc::World> world_;
};

class LevelRide : public Ride {
 public:
  explicit LevelRide(const char* level)
      : app_(cc::AppSettings{}, services_, std::make_unique<cc::MemoryStore>()) {
    app_.launch(level);
  }
  cc::World& world() override { return *app_.world(); }
  void step() override { app_.frame(); }
  // Past the opening shot, the lever pushed most of the way up.
  void getGoing() {
    for (int i = 0; i < 7 * 60; ++i) step();
    for (cc::Slider* lever : world().findObjectsOfType<cc::Slider>()) {
      if (lever->direction() == cc::SliderDirection::Vertical) {
        lever->dragTo(lever->minValue() + 0.6f * (lever->maxValue() - lever->minValue()));
      }
    }
  }

 private:
  cc::HeadlessServices services_;
  cc::App app_;
};

// SDL's video for as long as a bench's window lives. It closes last, once the
// renderer has freed its GL objects and the window its context, so no bench
// leaves a dead renderer's memory behind for the next bench to be charged with.
struct VideoSession {
  ~VideoSession() { SDL_Quit(); }
};

// The same ride with every car wrecking at once, frame after frame: each
// car's emitter is kept near full of sparks and dust around it, the most a
// crash puts on screen.
class WreckedRide : public LevelRide {
 public:
  using LevelRide::LevelRide;
  void step() override {
    LevelRide::step();
    for (cc::ParticleEmitter* emitter : world().findObjectsOfType<cc::ParticleEmitter>()) {
      if (emitter->liveCount() + 100 > cc::ParticleEmitter::kMaxParticles) continue;
      const glm::vec3 at = emitter->transform().position();
      emitter->emit(cc::WreckEffects::dust(), at);
      emitter->emit(cc::WreckEffects::sparks(60, {0.0f, 1.0f, 0.0f}), at);
    }
  }
};

// The window and the renderer around a ride.
struct RideOnScreen {
  VideoSession video;
  cc::GameWindow window;
  cc::FrameRenderer renderer;
  std::string error;
  // How long the world's own frame took (physics, rails, components).
  std::vector<double> stepMilliseconds;
  // How many pixels each frame wrote, the sun's depth map's too: the
  // software renderer's work, counted rather than timed, so the machine's
  // load cannot change it.
  std::vector<double> pixelsWritten;
  GLuint pixelQuery = 0;

  bool open(bool shadows) {
    restartPeakMemory();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    if (!window.open("Coaster Conductor bench", cc::GameWindow::kDefaultSize, false, error)) {
      return false;
    }
    SDL_GL_SetSwapInterval(0);
    std::vector<std::string> warnings;
    if (!renderer.init(error, warnings)) return false;
    renderer.setShadows(shadows);
    glGenQueries(1, &pixelQuery);
    return true;
  }

  void frame(Ride& ride) {
    const auto start = std::chrono::steady_clock::now();
    ride.step();
    const std::chrono::duration<double> simulated = std::chrono::steady_clock::now() - start;
    stepMilliseconds.push_back(simulated.count() * 1000.0);
    glBeginQuery(GL_SAMPLES_PASSED, pixelQuery);
    renderer.draw(ride.world(), window.drawableSize(), nullptr);
    glEndQuery(GL_SAMPLES_PASSED);
    glFinish();
    GLuint64 written = 0;
    glGetQueryObjectui64v(pixelQuery, GL_QUERY_RESULT, &written);
    pixelsWritten.push_back(static_cast<double>(written));
    window.swap();
  }

  ~RideOnScreen() {
    if (pixelQuery != 0) glDeleteQueries(1, &pixelQuery);
  }
};

void measure(benchmark::State& state, RideOnScreen& screen, Ride& ride) {
  // Into the ride: the train is rolling and the scenery is made.
  for (int i = 0; i < 120; ++i) screen.frame(ride);
  screen.pixelsWritten.clear();
  std::vector<double> frames;
  const double threadBefore = threadSeconds();
  const double cpuBefore = processSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    screen.frame(ride);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frames.push_back(took.count() * 1000.0);
  }
  // All the CPU a frame takes, on however many cores: a figure a busy
  // machine disturbs less than the wall clock.
  state.counters["cpu_ms_per_frame"] =
      frames.empty() ? 0.0 : (processSeconds() - cpuBefore) * 1000.0 / frames.size();
  state.counters["main_cpu_ms"] =
      frames.empty() ? 0.0 : (threadSeconds() - threadBefore) * 1000.0 / frames.size();
  std::sort(frames.begin(), frames.end());
  std::vector<double>& steps = screen.stepMilliseconds;
  std::sort(steps.begin(), steps.end());
  std::vector<double>& written = screen.pixelsWritten;
  std::sort(written.begin(), written.end());
  state.counters["kilopixels_written"] = written.empty() ? 0.0 : written[written.size() / 2] / 1e3;
  state.counters["world_step_ms"] = steps.empty() ? 0.0 : steps[steps.size() / 2];
  state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
  // The quickest frames: what the frame costs when the machine's other work
  // leaves the renderer's threads alone.
  state.counters["min_ms"] = frames.empty() ? 0.0 : frames.front();
  state.counters["p10_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 10];
  state.counters["p95_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 95 / 100];
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["draw_calls"] = static_cast<double>(screen.renderer.stats().drawCalls);
  state.counters["triangles"] = static_cast<double>(screen.renderer.stats().triangles);
  state.counters["particles"] = static_cast<double>(screen.renderer.stats().particles);
}

void showcase(benchmark::State& state, bool shadows) {
  RideOnScreen screen;
  if (!screen.open(shadows)) {
    state.SkipWithError(("no window: " + screen.error).c_str());
    return;
  }
  ShowcaseRide ride;
  measure(state, screen, ride);
}

void BM_ShowcaseRide(benchmark::State& state) {
  showcase(state, true);
}
void BM_ShowcaseRideWithoutShadows(benchmark::State& state) {
  showcase(state, false);
}

void BM_LevelRide(benchmark::State& state) {
  RideOnScreen screen;
  if (!screen.open(true)) {
    state.SkipWithError(("no window: " + screen.error).c_str());
    return;
  }
  LevelRide ride("Level3");
  if (ride.world().sceneIndex() < 0) {
    state.SkipWithError("this build has no Level3");
    return;
  }
  ride.getGoing();
  measure(state, screen, ride);
}

// BM_LevelRide with a wreck's sparks and dust round every car in every
// frame: the particle pass's cost is the difference.
void BM_LevelRideWreckBursts(benchmark::State& state) {
  RideOnScreen screen;
  if (!screen.open(true)) {
    state.SkipWithError(("no window: " + screen.error).c_str());
    return;
  }
  WreckedRide ride("Level3");
  if (ride.world().sceneIndex() < 0) {
    state.SkipWithError("this build has no Level3");
    return;
  }
  ride.getGoing();
  measure(state, screen, ride);
}

// A level's opening shot two seconds in: the camera flies in past the
// train, its cars 10 to 20 m off, drawn in full.
void BM_LevelFlyIn(benchmark::State& state) {
  RideOnScreen screen;
  if (!screen.open(true)) {
    state.SkipWithError(("no window: " + screen.error).c_str());
    return;
  }
  LevelRide ride("Level14");
  if (ride.world().sceneIndex() < 0) {
    state.SkipWithError("this build has no Level14");
    return;
  }
  measure(state, screen, ride);
}

}  // namespace

BENCHMARK(BM_ShowcaseRide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_ShowcaseRideWithoutShadows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(BM_LevelRide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_LevelRideWreckBursts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_LevelFlyIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

#else

namespace {
void BM_ShowcaseRide(benchmark::State& state) {
  state.SkipWithError("this build has no window front end");
  for (auto _ : state) {
  }
}
}  // namespace
BENCHMARK(BM_ShowcaseRide);

#endif

BENCHMARK_MAIN();
