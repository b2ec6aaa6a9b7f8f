#include "app/headless/App.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/headless/Autopilot.h"
#include "platform/core/ClassInfo.h"
#include "platform/net/Network.h"
#include "platform/services/SystemServices.h"
#include "platform/social/ServicesAccount.h"
#include "platform/social/SocialClients.h"
#include "scenes/GameScenes.h"
#include "scenes/menus/StartScene.h"

namespace cc {

namespace {

std::unique_ptr<KeyValueStore> openSaveFile(const AppSettings& settings, Log& log) {
  return std::make_unique<SqliteStore>(
      settings.storePath, [&log](const std::string& line) { log.error(line); },
      settings.storeDurability);
}

}  // namespace

App::App(AppSettings settings, SystemServices& services)
    : App(std::move(settings), services, nullptr) {}

App::App(AppSettings settings, SystemServices& services, std::unique_ptr<KeyValueStore> store)
    : services_(services),
      storePath_(store ? std::filesystem::path() : settings.storePath),
      http_(std::move(settings.http)),
      configHost_(std::move(settings.configHost)),
      seed_(settings.seed),
      fps_(std::clamp(settings.fps, 1, kMaxFps)) {
  recorder_.setRideEnded([this](const Replay& replay) { keepReplay(replay); });
  // The sink first: a damaged save file is reported while the store opens.
  log_.setSink(std::move(settings.logSink));
  // Before any run, so static fields remember their start values and scripts
  // can reach classes that have no instance yet.
  if (settings.demoScenes) {
    registerDemoClasses();
    addDemoScenes(scenes_);
  } else {
    registerGameClasses();
    addGameScenes(scenes_);
    launchedObjects_ = addLaunchedFramework;
  }
  store_ = store ? std::move(store) : openSaveFile(settings, log_);
  if (!http_) {
    // Answers timed on the current run's game clock.
    auto fake =
        std::make_shared<FakeHttpClient>([this] { return world_ ? world_->time().time() : 0.0; });
    fakeHttp_ = fake.get();
    http_ = std::move(fake);
  }
}

App::~App() = default;

World& App::launch() {
  return startRun(0);
}

World& App::launch(std::string_view scene) {
  const int index = scenes_.indexOf(scene);
  if (index < 0) log_.error("Scene '" + std::string(scene) + "' is not in the build");
  // The start scene itself launches as usual.
  return index == 0 ? startRun(0) : startRun(index, launchedObjects_, std::string(scene));
}

World& App::startRun(int buildIndex, const SceneRegistry::Builder& before,
                     const std::string& startScene) {
  // The old run goes first: its components may still write static fields
  // while they are destroyed.
  world_.reset();
  // Nothing asked for by the old run may arrive in the new one.
  http_->cancelAll();
  if (autopilot_) autopilot_->forgetRun();
  ClassRegistry::instance().resetAllStatics();
  WorldSetup setup;
  setup.scenes = &scenes_;
  setup.store = store_.get();
  setup.services = &services_;
  setup.ads = &ads_;
  setup.log = &log_;
  setup.seed = seed_;
  world_ = std::make_unique<World>(setup);
  world_->system<Network>().attach(http_.get(), configHost_);
  // Without a save file (a store of the caller's) the account lives in memory.
  world_->system<SocialClients>().simulatedGameServices().useAccountFile(servicesAccountPath());
  recorder_.beginRun(*world_, *store_, seed_, fps_, startScene);
  if (buildIndex >= 0) world_->openScene(buildIndex, before);
  return *world_;
}

std::filesystem::path App::servicesAccountPath() const {
  return ServicesAccount::pathBeside(storePath_);
}

bool App::openStorePage(std::string_view link) {
  return world_ && world_->system<SocialClients>().appStore().open(link);
}

void App::setConfigHost(std::string host) {
  configHost_ = std::move(host);
  if (world_) world_->system<Network>().attach(http_.get(), configHost_);
}

void App::frame() {
  if (!world_) return;
  // The driver's hands act between frames, like the player's.
  if (autopilot_) autopilot_->beforeFrame(*world_);
  frame(frameSeconds());
}

void App::frame(double seconds) {
  if (!world_) return;
  recorder_.beforeFrame(*world_);
  world_->frame(seconds);
  recorder_.afterFrame(*world_, seconds);
}

std::filesystem::path App::replayPath(int level) const {
  if (storePath_.empty()) return {};
  return storePath_.parent_path() / "replays" / ("level" + std::to_string(level) + ".ccreplay");
}

// A failure to keep a replay costs the player nothing but the replay: it is
// said in the log and the game goes on.
void App::keepReplay(const Replay& replay) {
  std::string error;
  const std::filesystem::path kept = replayPath(replay.ending.level);
  if (!kept.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(kept.parent_path(), ignored);
    if (!writeReplayFile(kept.string(), replay, error)) log_.error("Replay: " + error);
  }
  if (!recordFile_.empty() && !writeReplayFile(recordFile_.string(), replay, error)) {
    log_.error("Replay: " + error);
  }
}

bool App::quitRequested() const {
  return world_ && world_->quitRequested();
}

void App::setFps(int fps) {
  fps_ = std::clamp(fps, 1, kMaxFps);
}

void App::setAutopilot(bool on) {
  log_.info(on ? "Autopilot on" : "Autopilot off");
  if (!on) {
    autopilot_.reset();
    return;
  }
  if (autopilot_) return;
  autopilot_ = std::make_unique<Autopilot>();
  autopilot_->setReporter(
      [this](const Autopilot::Event& event) { log_.info("autopilot: " + event.text); });
}

}  // namespace cc
