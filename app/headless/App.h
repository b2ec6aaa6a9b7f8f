#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/headless/ReplayRecorder.h"
#include "app/headless/RunDefaults.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"

namespace cc {

class Autopilot;
class SystemServices;

struct AppSettings {
  // The save file; SqliteStore treats a missing file as a fresh install.
  std::filesystem::path storePath;
  SqliteStore::Durability storeDurability = SqliteStore::Durability::PowerLoss;
  uint64_t seed = kDefaultSeed;
  int fps = kDefaultFps;
  // Where log lines are echoed as they are written; empty keeps the log quiet.
  Log::Sink logSink;
  // The engine's demonstration scenes instead of the game's.
  bool demoScenes = false;
  // The network of every run; null: a scripted client that never leaves the
  // process (headless runs, tests).
  std::shared_ptr<HttpClient> http;
  // Where the remote configuration lives; empty: nowhere.
  std::string configHost = std::string(kTestConfigHost);
};

// The game application, whatever the front end: the log, the saved game, the
// scenes and classes of the build, and the current run (a World). Front ends
// (the scenario runner, the headless demonstration, the window) give it their
// system services and drive it frame by frame.
//
// A run is what one start of the game on a device is: launch() tears down the
// previous world, puts every registered class's static fields back to their
// start values, and builds the first scene in a new world with the same seed.
// The log, the store and the services outlive runs, and so does the
// simulated game-services account, in its file beside the save.
class App {
 public:
  App(AppSettings settings, SystemServices& services);
  // With a store of the caller's (a MemoryStore in tests); settings.storePath
  // is then unused.
  App(AppSettings settings, SystemServices& services, std::unique_ptr<KeyValueStore> store);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // A new run starting at build position 0. The scene is built and its
  // objects' awake notifications delivered before this returns; start and
  // the first updates come with the first frame().
  World& launch();
  // A new run starting in the named scene; an unknown name writes an error
  // line and leaves the new world without a scene (sceneIndex() -1). The
  // game's framework object is there as after a launch that has reached the
  // main menu (see addLaunchedFramework), so single screens start at once.
  World& launch(std::string_view scene);

  // The current run; null before the first launch.
  World* world() { return world_.get(); }
  // One frame of 1/fps real seconds, the driver's look before it; nothing
  // before the first launch.
  void frame();
  // One frame of the given real seconds (the window's measured frames).
  void frame(double seconds);
  // The current run asked to quit.
  bool quitRequested() const;

  int fps() const { return fps_; }
  // Clamped to 1..kMaxFps; takes effect from the next frame.
  void setFps(int fps);
  double frameSeconds() const { return 1.0 / fps_; }
  uint64_t seed() const { return seed_; }
  // The seed of the runs launched from now on; the current run keeps its own.
  void setSeed(uint64_t seed) { seed_ = seed; }

  // Hands the cart to the autopilot or back to the player, for this run and
  // the later ones. The driver looks at the world before every frame and
  // gives the player's input; what it does is written to the log as
  // "autopilot: ..." unless a reporter of the caller's takes it.
  void setAutopilot(bool on);
  // The driver while it is on; null while the player drives.
  Autopilot* autopilot() { return autopilot_.get(); }

  Log& log() { return log_; }
  KeyValueStore& store() { return *store_; }
  // The network every run gets (see Network); what is still under way when
  // a new run starts is cancelled.
  HttpClient& http() { return *http_; }
  // The scripted client when the front end gave no real one, else null.
  FakeHttpClient* fakeHttp() { return fakeHttp_; }
  // From the current run's next request on, and for later runs; empty: none.
  void setConfigHost(std::string host);
  const std::string& configHost() const { return configHost_; }
  SystemServices& services() { return services_; }
  // The ad networks every run plays against; they outlive runs, like a device.
  SimulatedAdNetworks& ads() { return ads_; }
  const SceneRegistry& scenes() const { return scenes_; }
  // Opens a store link on the simulated store page of the current run; false
  // when there is no run or the store refuses the link. For front ends whose
  // system services hand store links on.
  bool openStorePage(std::string_view link);
  // Where the simulated game-services account of every run lives; empty when
  // it lives in each run's memory (a store of the caller's).
  std::filesystem::path servicesAccountPath() const;

  // Every run is recorded as it is played (see ReplayRecorder); the replay
  // of the last ride of each level is kept under the save folder.
  ReplayRecorder& recorder() { return recorder_; }
  // Where the last ride of the level is kept; empty without a save file.
  std::filesystem::path replayPath(int level) const;
  // Also writes the replay to this file each time a ride ends; empty: not.
  void setRecordFile(std::filesystem::path path) { recordFile_ = std::move(path); }

 private:
  World& startRun(int buildIndex, const SceneRegistry::Builder& before = nullptr,
                  const std::string& startScene = {});
  void keepReplay(const Replay& replay);

  Log log_;
  SystemServices& services_;
  SceneRegistry scenes_;
  // What a run started straight in a later scene finds already there.
  SceneRegistry::Builder launchedObjects_;
  std::unique_ptr<KeyValueStore> store_;
  // The game-services account file lives beside the save file.
  std::filesystem::path storePath_;
  std::shared_ptr<HttpClient> http_;
  FakeHttpClient* fakeHttp_ = nullptr;
  std::string configHost_;
  uint64_t seed_;
  int fps_;
  // Holds only weak references into the worlds it drives.
  std::unique_ptr<Autopilot> autopilot_;
  SimulatedAdNetworks ads_;
  ReplayRecorder recorder_;
  std::filesystem::path recordFile_;
  // Last: a world's components use everything above while they are destroyed.
  std::unique_ptr<World> world_;
};

}  // namespace cc
