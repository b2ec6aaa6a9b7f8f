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
#include "app/headless/TelemetryFile.h"
#include "app/window/EventScript.h"
#include "app/window/FrameRenderer.h"
#include "app/window/GameWindow.h"
#include "app/window/ReplayViewer.h"
#include "app/window/SaveWarning.h"
#include "app/window/Showcase.h"
#include "app/window/WindowServices.h"
#include "app/window/audio/SdlAudio.h"
#include "app/window/input/InputRouter.h"
#include "app/window/render/WorldRenderer.h"
#include "app/window/ui/AdOverlay.h"
#include "level/LevelCompleteCoinCount.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StorePath.h"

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

// The player's own save; with no home to save in, the store says so and plays in memory
// rather than leave a save in whatever folder the game was started from.
std::filesystem::path defaultSaveFile(std::ostream& err) {
  return defaultStorePath([&err](const std::string& line) { err << "ERROR: " << line << '\n'; });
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
  virtual void frame(double seconds) { world()->frame(seconds); }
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
  SaveStatus saveStatus() { return app_.store().saveStatus(); }
  void frame(double seconds) override { app_.frame(seconds); }
  App& app() { return app_; }

 private:
  App app_;
};

// A kept replay, watched: from a result screen's button over the game, or
// on its own (--replay FILE).
class ReplayGame : public Game {
 public:
  bool start(const std::filesystem::path& file, std::string& error) {
    return viewer_.start(file, error);
  }
  World* world() override { return viewer_.world(); }
  bool quitRequested() const override { return viewer_.quitRequested(); }
  void frame(double seconds) override { viewer_.frame(seconds); }
  ReplayViewer& viewer() { return viewer_; }

 private:
  ReplayViewer viewer_;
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
    // Someone watches: the Level Complete coins count up to the new balance.
    LevelCompleteCoinCount::countsInWindow = true;
    // A screenshot's run shows every frame it takes whole, drawn as it
    // always was.
    renderer_.smoothSceneChanges(!window_.fast());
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
    if (!options_.telemetry.empty()) telemetry_.emplace(options_.telemetry);
    if (!options_.replay.empty()) return startStandaloneReplay();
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
        settings.storePath = defaultSaveFile(err_);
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
      game->app().setRecordFile(options_.record);
      realApp_ = &game->app();
      applyAdOptions(window_, game->ads());
      adOverlay_.attach(&game->ads());
      adOverlay_.setWitness([this](const InputEvent& event) {
        if (realApp_ && realApp_->world()) realApp_->world()->input().witness(event);
      });
      if (!game->launch(window_.scene, err_)) return false;
      showSaveWarning(*game->world(), game->saveStatus());
      game_ = std::move(game);
    }
    World& world = *game_->world();
    services_.attach(&world);
    router_.attach(world);
    return true;
  }

  bool startStandaloneReplay() {
    auto replay = std::make_unique<ReplayGame>();
    std::string error;
    if (!replay->start(options_.replay, error)) {
      err_ << "coaster: refused replay: " << error << '\n';
      return false;
    }
    watching_ = replay.get();
    game_ = std::move(replay);
    router_.attach(*game_->world());
    return true;
  }

  // What the window shows and plays now: a replay being watched, or the game.
  Game& active() { return watchedOverGame_ ? *watchedOverGame_ : *game_; }

  // While a replay plays out its recording, the player's input is not the
  // world's: only the window's own keys and the replay's camera keys act.
  bool replayPlaying() const { return watching_ && !watching_->viewer().playedOut(); }

  void replayKey(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
      watching_->viewer().turnOrbit(0.0f, 0.0f, event.wheel.y > 0 ? 0.9f : 1.1f);
      return;
    }
    if (event.type != SDL_KEYDOWN) return;
    ReplayViewer& viewer = watching_->viewer();
    switch (event.key.keysym.sym) {
      case SDLK_o:
        if (!event.key.repeat) viewer.toggleOrbit();
        break;
      case SDLK_LEFT:
        viewer.turnOrbit(-8.0f, 0.0f, 1.0f);
        break;
      case SDLK_RIGHT:
        viewer.turnOrbit(8.0f, 0.0f, 1.0f);
        break;
      case SDLK_UP:
        viewer.turnOrbit(0.0f, 5.0f, 1.0f);
        break;
      case SDLK_DOWN:
        viewer.turnOrbit(0.0f, -5.0f, 1.0f);
        break;
      case SDLK_PAGEUP:
        viewer.turnOrbit(0.0f, 0.0f, 0.9f);
        break;
      case SDLK_PAGEDOWN:
        viewer.turnOrbit(0.0f, 0.0f, 1.1f);
        break;
      case SDLK_ESCAPE:
        if (watchedOverGame_) stopWatching();
        break;
      default:
        break;
    }
  }

  // "Watch Replay" on a result screen: the game waits while its replay plays.
  void watchAskedReplay() {
    const std::optional<int> level = services_.takeReplayRequest();
    if (!level || !realApp_ || watchedOverGame_) return;
    auto replay = std::make_unique<ReplayGame>();
    std::string error;
    if (!replay->start(realApp_->replayPath(*level), error)) {
      services_.toast("No replay to watch");
      err_ << "coaster: " << error << '\n';
      return;
    }
    out_ << "coaster: watching the replay of level " << *level << '\n';
    watching_ = replay.get();
    watchedOverGame_ = std::move(replay);
    router_.attach(*watchedOverGame_->world());
  }

  void stopWatching() {
    out_ << "coaster: " << watching_->viewer().verdict() << '\n';
    watching_ = nullptr;
    watchedOverGame_.reset();
    router_.attach(*game_->world());
  }

  World* telemetryWorld() {
    if (realApp_) return realApp_->world();
    return watching_ ? watching_->world() : nullptr;
  }

  void finishTelemetry() {
    World* world = telemetryWorld();
    std::string error;
    if (telemetry_ && world && !telemetry_->finish(*world, error))
      err_ << "coaster: " << error << '\n';
  }

  // After each frame: a replay over the game that has played out hands back;
  // one on its own says what it came to and goes on live.
  void afterFrame() {
    if (World* world = telemetryWorld(); telemetry_ && world) telemetry_->afterFrame(*world);
    if (watchedOverGame_ && watching_->viewer().playedOut()) {
      stopWatching();
    } else if (watching_ && !watchedOverGame_ && watching_->viewer().playedOut() && !verdictTold_) {
      verdictTold_ = true;
      out_ << "coaster: " << watching_->viewer().verdict() << '\n';
    }
    watchAskedReplay();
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
      if (replayPlaying() && event.type != SDL_QUIT &&
          !(event.type == SDL_KEYDOWN &&
            (event.key.keysym.sym == SDLK_F11 || event.key.keysym.sym == SDLK_F12))) {
        replayKey(event);
        return;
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
    // The buffers were made at the window's size when it opened.
    shownSize_ = gameWindow_.drawableSize();
    for (;;) {
      World& world = *active().world();
      bool screenshotNow = false;
      std::vector<std::string> named;
      if (!pollEvents(world, screenshotNow, named)) {
        finishTelemetry();
        return kExitSuccess;
      }

      const Uint64 now = SDL_GetPerformanceCounter();
      const double measured = static_cast<double>(now - last) / ticks;
      last = now;
      // The world clamps late frames itself; a fast run steps exactly.
      const double seconds = window_.fast() ? fixedStep : measured;
      if (!replayPlaying()) router_.beginFrame(seconds);
      active().frame(seconds);
      adOverlay_.update(world.time().unscaledTime());
      audio_.setMuted(adOverlay_.covering() || watchedOverGame_ != nullptr);
      reportScene(*active().world());
      afterFrame();
      if (game_->quitRequested() || services_.quitRequested()) {
        finishTelemetry();
        if (window_.fast()) {
          err_ << "coaster: the game quit before the screenshot\n";
          return kExitExpectationFailed;
        }
        return kExitSuccess;
      }

      World& shown = *active().world();
      const bool finalShot = window_.fast() && shown.time().unscaledTime() >= screenshotAt - 1e-9;
      const bool draw = !window_.fast() || finalShot || !named.empty() || screenshotNow;
      const glm::ivec2 drawable = gameWindow_.drawableSize();
      if (window_.fast() && drawable != shownSize_) catchUpWithWindowSize(drawable);
      if (!draw) {
        // Taps on the world still go through the camera of this frame.
        router_.setCamera(cameraViewOf(shown, drawable));
        continue;
      }
      router_.setCamera(renderer_.draw(shown, drawable, router_.focused()));
      renderer_.drawOverlay(adOverlay_.picture(glm::vec2(drawable)), drawable);
      for (const std::string& path : named) writeScreenshot(path);
      if (screenshotNow) writeScreenshot(nextScreenshotName());
      if (finalShot) {
        finishTelemetry();
        return writeScreenshot(window_.screenshot.string()) ? kExitSuccess : kExitExpectationFailed;
      }
      gameWindow_.swap();
      shownSize_ = drawable;
      if (!audioTried_ && !window_.fast()) openAudio(*game_->world());
      pace(last, ticks);
    }
  }

  // The driver fits its buffers to the window's size when a frame is shown.
  // A screenshot's run shows none while it waits for its moment, so once the
  // window has changed size (full screen) one is shown: otherwise the shot
  // would be drawn into buffers of the old size and come out partly black.
  void catchUpWithWindowSize(const glm::ivec2& drawable) {
    gameWindow_.swap();
    shownSize_ = drawable;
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
  std::optional<TelemetryFile> telemetry_;
  std::string shownScene_;
  // The window's size when a frame was last shown.
  glm::ivec2 shownSize_{0};
  bool verdictTold_ = false;
  bool audioTried_ = false;
  // Last: the game's world uses everything above while it is destroyed.
  std::unique_ptr<Game> game_;
  App* realApp_ = nullptr;
  // The replay shown now (over the game, or as the game), if any.
  ReplayGame* watching_ = nullptr;
  std::unique_ptr<Game> watchedOverGame_;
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
