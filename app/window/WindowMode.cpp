#include "app/window/WindowMode.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/headless/App.h"
#include "app/headless/HeadlessMode.h"
#include "app/window/EventScript.h"
#include "app/window/FrameRenderer.h"
#include "app/window/GameWindow.h"
#include "app/window/Showcase.h"
#include "app/window/WindowServices.h"
#include "app/window/audio/SdlAudio.h"
#include "app/window/input/InputRouter.h"
#include "app/window/ui/AdOverlay.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/MemoryStore.h"

namespace cc {

namespace {

constexpr double kPacedFrameSeconds = 1.0 / 60.0;
// Screenshots far in the future are a mistake, not a wait.
constexpr double kLongestScreenshotWait = 3600.0;

// SDL's video (and, if it will, controller) subsystems for a scope.
class SdlSession {
 public:
  SdlSession() {
    ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (ok_) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The display and the window on it. Opening them (connecting to the display,
// loading the OpenGL driver, making the context) is most of what a start
// costs, so the window the first check opened is kept for the game.
struct Display {
  SdlSession sdl;
  GameWindow window;
};

std::unique_ptr<Display>& checkedDisplay() {
  static std::unique_ptr<Display> kept;
  return kept;
}

std::unique_ptr<Display> takeDisplay() {
  std::unique_ptr<Display> display = std::move(checkedDisplay());
  return display ? std::move(display) : std::make_unique<Display>();
}

Log::Sink consoleLog(bool verbose, std::ostream& out, std::ostream& err) {
  return [verbose, &out, &err](const Log::Line& line) {
    if (line.level == Log::Level::Error) {
      err << "ERROR: " << line.text << '\n';
    } else if (verbose) {
      out << line.text << '\n';
    }
  };
}

std::filesystem::path defaultSaveFile() {
  char* folder = SDL_GetPrefPath("CoasterConductor", "Coaster Conductor");
  if (!folder) return "coaster-save.db";
  std::filesystem::path path = std::filesystem::path(folder) / "save.db";
  SDL_free(folder);
  return path;
}

std::string nextScreenshotName() {
  for (int n = 1;; ++n) {
    const std::string name = "coaster-" + std::to_string(n) + ".png";
    std::error_code ignored;
    if (!std::filesystem::exists(name, ignored)) return name;
  }
}

// Sources that began playing while the first scene was built, before the
// backend could be plugged in, start again so that they are heard.
void replaySoundingSources(World& world) {
  for (AudioSource* source : world.findObjectsOfType<AudioSource>()) {
    if (source->isPlaying()) source->play();
  }
}

// What the window plays: the game, or the renderer's showcase in a world of
// its own.
class Game {
 public:
  virtual ~Game() = default;
  virtual World* world() = 0;
  virtual bool quitRequested() const = 0;
};

class RealGame : public Game {
 public:
  RealGame(AppSettings settings, SystemServices& services) : app_(std::move(settings), services) {}
  SimulatedAdNetworks& ads() { return app_.ads(); }
  World* launch(const std::string& scene, std::ostream& err) {
    World& world = scene.empty() ? app_.launch() : app_.launch(scene);
    if (world.sceneIndex() < 0) {
      err << "coaster: no scene called '" << scene << "' in the build\n";
      return nullptr;
    }
    return &world;
  }
  World* world() override { return app_.world(); }
  bool quitRequested() const override { return app_.quitRequested(); }

 private:
  App app_;
};

class ShowcaseGame : public Game {
 public:
  ShowcaseGame(SystemServices& services, Log::Sink sink) {
    log_.setSink(std::move(sink));
    addShowcaseScene(scenes_);
    WorldSetup setup;
    setup.scenes = &scenes_;
    setup.store = &store_;
    setup.services = &services;
    setup.log = &log_;
    world_ = std::make_unique<World>(setup);
    world_->openScene(0);
  }
  World* world() override { return world_.get(); }
  bool quitRequested() const override { return world_->quitRequested(); }

 private:
  Log log_;
  SceneRegistry scenes_;
  MemoryStore store_;
  std::unique_ptr<World> world_;
};

class WindowRun {
 public:
  WindowRun(const Options& options, const WindowOptions& window, std::ostream& out,
            std::ostream& err)
      : options_(options),
        window_(window),
        out_(out),
        err_(err),
        display_(takeDisplay()),
        gameWindow_(display_->window),
        services_(&gameWindow_, !window.windowed && !window.fast()),
        player_(parseEventScript(window.events)) {}

  int run() {
    if (!display_->sdl.ok()) {
      err_ << "coaster: can't start SDL: " << SDL_GetError() << '\n';
      return kExitUsage;
    }
    std::string error;
    if (gameWindow_.isOpen()) {
      gameWindow_.show();
    } else if (!gameWindow_.open("Coaster Conductor", GameWindow::kDefaultSize, false, error)) {
      err_ << "coaster: " << error << '\n';
      return kExitUsage;
    }
    std::vector<std::string> warnings;
    if (!renderer_.init(error, warnings, PictureCache::forThisUser())) {
      err_ << "coaster: the renderer can't start: " << error << '\n';
      return kExitUsage;
    }
    for (const std::string& warning : warnings) err_ << "coaster: " << warning << '\n';
    renderer_.setShadows(window_.shadows);
    if (!startGame()) return kExitUsage;
    reportScene(*game_->world());
    return loop();
  }

 private:
  // After the first frame: a sound device can take a while to open, and the
  // player should see the game first.
  void openAudio(World& world) {
    audioTried_ = true;
    std::string reason;
    if (!audio_.open(reason)) {
      out_ << "coaster: no sound (" << reason << "); playing silently\n";
      return;
    }
    world.system<Audio>().setBackend(&audio_);
    replaySoundingSources(world);
  }

  bool startGame() {
    const Log::Sink sink = consoleLog(options_.verbose, out_, err_);
    if (window_.showcase) {
      game_ = std::make_unique<ShowcaseGame>(services_, sink);
    } else {
      AppSettings settings;
      settings.seed = options_.seed;
      settings.fps = options_.fps;
      settings.logSink = sink;
      if (!options_.store.empty()) {
        settings.storePath = options_.store;
      } else if (window_.fast()) {
        // A screenshot shows a first start on a new machine, every time.
        scratch_.emplace();
        if (scratch_->path().empty()) {
          err_ << "coaster: " << scratch_->error() << '\n';
          return false;
        }
        settings.storePath = scratch_->path() / "save.db";
        settings.storeDurability = SqliteStore::Durability::ProcessKill;
      } else {
        settings.storePath = defaultSaveFile();
      }
      // A screenshot or scripted run keeps to the scripted network, so it
      // shows the same picture every time.
      if (!window_.fast()) {
        CurlHttpSettings http;
        http.caFile = options_.caFile.string();
        settings.http = std::make_shared<CurlHttpClient>(std::move(http));
        settings.configHost = options_.configHost.value_or(std::string());
      } else if (options_.configHost) {
        settings.configHost = *options_.configHost;
      }
      auto game = std::make_unique<RealGame>(std::move(settings), services_);
      applyAdOptions(window_, game->ads());
      adOverlay_.attach(&game->ads());
      if (!game->launch(window_.scene, err_)) return false;
      game_ = std::move(game);
    }
    World& world = *game_->world();
    services_.attach(&world);
    router_.attach(world);
    return true;
  }

  // One pass over the window's events and the script's.
  bool pollEvents(World& world, bool& screenshotNow, std::vector<std::string>& named) {
    const glm::vec2 points(gameWindow_.windowSize());
    router_.setSizes(points, glm::vec2(gameWindow_.drawableSize()));
    EventPlayer::Due due =
        player_.take(world.time().unscaledTime(), points, SDL_GetWindowID(gameWindow_.handle()));
    named.insert(named.end(), due.screenshots.begin(), due.screenshots.end());
    bool quit = due.quit;
    const auto handle = [&](const SDL_Event& event) {
      if (adOverlay_.handle(event, points, glm::vec2(gameWindow_.drawableSize()))) return;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pauseRideOnFocusLoss(world);
      }
      if (renderer_.outside().handle(event, world, points, glm::vec2(gameWindow_.drawableSize()))) {
        return;
      }
      switch (router_.handle(event)) {
        case WindowRequest::Quit:
          quit = true;
          break;
        case WindowRequest::ToggleFullScreen:
          gameWindow_.setFullScreen(!gameWindow_.isFullScreen());
          break;
        case WindowRequest::Screenshot:
          screenshotNow = true;
          break;
        case WindowRequest::None:
          break;
      }
    };
    for (const SDL_Event& event : due.events) handle(event);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // A run that plays a script or takes a screenshot is the script's alone.
      if (window_.fast() && event.type != SDL_QUIT) continue;
      handle(event);
    }
    return !quit;
  }

  bool writeScreenshot(const std::string& path) {
    std::string error;
    if (!saveScreenshot(path, gameWindow_.drawableSize(), error)) {
      err_ << "coaster: " << error << '\n';
      return false;
    }
    out_ << "coaster: wrote " << path << '\n';
    return true;
  }

  int loop() {
    const double fixedStep = 1.0 / std::max(options_.fps, 1);
    const double screenshotAt = std::min(window_.at, kLongestScreenshotWait);
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
      World& world = *game_->world();
      bool screenshotNow = false;
      std::vector<std::string> named;
      if (!pollEvents(world, screenshotNow, named)) return kExitSuccess;

      const Uint64 now = SDL_GetPerformanceCounter();
      const double measured = static_cast<double>(now - last) / ticks;
      last = now;
      // The world clamps late frames itself; a fast run steps exactly.
      const double seconds = window_.fast() ? fixedStep : measured;
      router_.beginFrame(seconds);
      world.frame(seconds);
      adOverlay_.update(world.time().unscaledTime());
      audio_.setMuted(adOverlay_.covering());
      reportScene(*game_->world());
      if (game_->quitRequested() || services_.quitRequested()) {
        if (window_.fast()) {
          err_ << "coaster: the game quit before the screenshot\n";
          return kExitExpectationFailed;
        }
        return kExitSuccess;
      }

      const bool finalShot = window_.fast() && world.time().unscaledTime() >= screenshotAt - 1e-9;
      const bool draw = !window_.fast() || finalShot || !named.empty() || screenshotNow;
      if (!draw) continue;
      const glm::ivec2 drawable = gameWindow_.drawableSize();
      router_.setCamera(renderer_.draw(world, drawable, router_.focused()));
      renderer_.drawOverlay(adOverlay_.picture(glm::vec2(drawable)), drawable);
      for (const std::string& path : named) writeScreenshot(path);
      if (screenshotNow) writeScreenshot(nextScreenshotName());
      if (finalShot) {
        return writeScreenshot(window_.screenshot.string()) ? kExitSuccess : kExitExpectationFailed;
      }
      gameWindow_.swap();
      if (!audioTried_ && !window_.fast()) openAudio(world);
      pace(last, ticks);
    }
  }

  // With --report-scenes, each scene once as it comes (and again when the
  // game comes back to it).
  void reportScene(const World& world) {
    if (!window_.reportScenes || world.sceneName() == shownScene_) return;
    shownScene_ = world.sceneName();
    out_ << "coaster: scene " << shownScene_ << " at " << std::fixed << std::setprecision(2)
         << world.time().unscaledTime() << " s" << std::defaultfloat << std::endl;
  }

  // Sixty frames a second: the display's pace when it has one, otherwise a
  // sleep for what is left of the frame.
  void pace(Uint64 frameStart, double ticks) const {
    if (gameWindow_.hasVsync()) return;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticks;
    const double left = kPacedFrameSeconds - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }

  const Options& options_;
  const WindowOptions& window_;
  std::ostream& out_;
  std::ostream& err_;

  // First: everything below draws in this window or talks to its display.
  std::unique_ptr<Display> display_;
  GameWindow& gameWindow_;
  FrameRenderer renderer_;
  SdlAudio audio_;
  WindowServices services_;
  InputRouter router_;
  EventPlayer player_;
  AdOverlay adOverlay_;
  std::optional<TemporaryFolder> scratch_;
  std::string shownScene_;
  bool audioTried_ = false;
  // Last: the game's world uses everything above while it is destroyed.
  std::unique_ptr<Game> game_;
};

}  // namespace

bool windowCanOpen() {
  if (checkedDisplay()) return true;
  auto display = std::make_unique<Display>();
  if (!display->sdl.ok()) return false;
  std::string error;
  // Hidden until the game shows it, at the size it will have.
  if (!display->window.open("Coaster Conductor", GameWindow::kDefaultSize, true, error)) {
    return false;
  }
  checkedDisplay() = std::move(display);
  return true;
}

int runWindow(const Options& options, const WindowOptions& window, std::ostream& out,
              std::ostream& err) {
  WindowRun run(options, window, out, err);
  return run.run();
}

}  // namespace cc
