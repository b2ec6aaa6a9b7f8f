#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "menus/CurrentCoasterCart.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "scenes/framework/FrameworkObjects.h"
#include "scenes/menus/MenuScenes.h"
#include "scenes/menus/StartScene.h"
#include "state/SceneNames.h"

namespace cc::menutest {

// The game's menu scenes in build order, after the start scene, with tiny
// stand-ins for the level scenes: each shows the chosen coaster car.
inline void buildFakeLevel(World& world) {
  GameObject& display = world.createObject("CoasterDisplay");
  display.addComponent<CurrentCoasterCart>()->allCoasters = addCoasterModels(world, &display);
}

// One installation of the game: a store and services that outlive launches,
// and the run of the app that is going on now.
class MenuGame : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  MenuGame() {
    registerMenuClasses();
    registerClass<GameManager>();
    registerFrameworkClasses();
    addStartScene(scenes_);
    addMenuScenes(scenes_);
    for (int level = 1; level <= 15; ++level) {
      scenes_.add(scenenames::level(level), buildFakeLevel);
    }
  }

  // A new run of the app: from the start scene, or straight into a scene
  // with the framework's object as a launch that has reached the menu leaves
  // it (as `coaster --scene` does).
  void launch(const std::string& scene = "") { startRun(scene, addLaunchedFramework); }
  // Straight into a scene of a game without the framework: the screens take
  // the ad manager and the banners as optional.
  void launchWithoutFramework(const std::string& scene) { startRun(scene, nullptr); }
  // Launches into the scene and plays its first frame, in which it starts.
  void open(const std::string& scene) {
    launch(scene);
    frame();
  }

  void frame() { world_->frame(kFrame); }
  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame();
  }
  // The player's tap on a world object, delivered in the next frame.
  void tap(const std::string& name) {
    world_->tap(object(name));
    frame();
  }
  // The player's click on a screen button: acts at once, between frames.
  void click(const std::string& name) {
    Button* button = object(name).getComponent<Button>();
    if (!button) throw std::runtime_error(name + " is not a button");
    ASSERT_TRUE(button->click()) << name << " took no click";
  }
  void pressBack() {
    world_->input().pressBack();
    frame();
  }

  World& world() { return *world_; }
  MemoryStore& store() { return store_; }
  HeadlessServices& services() { return services_; }
  SimulatedAdNetworks& ads() { return ads_; }
  const std::string& scene() const { return world_->sceneName(); }

  GameObject& object(const std::string& name) {
    GameObject* found = world_->findIncludingInactive(name);
    if (!found) throw std::runtime_error("the scene has no object " + name);
    return *found;
  }
  bool active(const std::string& name) { return object(name).activeSelf(); }
  std::string text(const std::string& name) {
    Text* label = object(name).getComponent<Text>();
    if (!label) throw std::runtime_error(name + " has no text");
    return label->text();
  }
  template <class T>
  T& component() {
    T* found = world_->findObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the scene has no " + std::string(T::kClassName));
    return *found;
  }

  long clicksPlayed() const {
    const Audio* audio = world_->findSystem<Audio>();
    if (!audio) return 0;
    return std::count_if(audio->played().begin(), audio->played().end(),
                         [](const PlayRecord& r) { return r.clip == "buttonSound"; });
  }

  // Log lines written since the last mark.
  void markLog() { mark_ = log_.lines().size(); }
  std::vector<std::string> linesSinceMark() const {
    std::vector<std::string> lines;
    for (size_t i = mark_; i < log_.lines().size(); ++i) lines.push_back(log_.lines()[i].text);
    return lines;
  }
  bool loggedSinceMark(const std::string& text) const {
    const auto lines = linesSinceMark();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  long errorCount() const {
    return std::count_if(log_.lines().begin(), log_.lines().end(),
                         [](const Log::Line& l) { return l.level == Log::Level::Error; });
  }
  std::string errors() const {
    std::string all;
    for (const auto& line : log_.lines()) {
      if (line.level == Log::Level::Error) all += line.text + "\n";
    }
    return all;
  }

 protected:
  void startRun(const std::string& scene, const SceneRegistry::Builder& before) {
    world_.reset();
    ClassRegistry::instance().resetAllStatics();
    services_.relaunch();
    WorldSetup setup{&scenes_, &store_, &services_, &log_};
    setup.ads = &ads_;
    world_ = std::make_unique<World>(setup);
    const int index = scene.empty() ? 0 : scenes_.indexOf(scene);
    if (index < 0) throw std::runtime_error("no scene " + scene);
    world_->openScene(index, index == 0 ? nullptr : before);
  }

  SceneRegistry scenes_;
  MemoryStore store_;
  HeadlessServices services_;
  // Every network has every kind of ad, loaded by the next frame.
  SimulatedAdNetworks ads_;
  Log log_;
  std::unique_ptr<World> world_;
  size_t mark_ = 0;
};

}  // namespace cc::menutest
