#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "level/GameManager.h"
#include "menus/CurrentCoasterCart.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "scenes/framework/FrameworkObjects.h"
#include "scenes/menus/MenuScenes.h"
#include "scenes/menus/StartScene.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::menutest {

// The game's menu scenes in build order, after the start scene, with tiny
// stand-ins for the level scenes: each shows the chosen coaster car.
inline void buildFakeLevel(World& world) {
  GameObject& display = world.createObject("CoasterDisplay");
  display.addComponent<CurrentCoasterCart>()->allCoasters = addCoasterModels(world, &display);
}

// One installation of the game: a store and services that outlive launches,
// and the run of the app that is going on now.
class MenuGame : public ::testing::Test, public test::WorldHarness {
 public:
  static constexpr double kFrame = test::kFrame60;

  MenuGame() {
    registerMenuClasses();
    registerClass<GameManager>();
    registerFrameworkClasses();
    setup().ads = &ads_;
    addStartScene(scenes());
    addMenuScenes(scenes());
    for (int level = 1; level <= 15; ++level) {
      scenes().add(scenenames::level(level), buildFakeLevel);
    }
  }

  ~MenuGame() { closeWorld(); }  // before the ad networks it was made with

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

  void frame() { world().frame(kFrame); }
  // The player's tap on a world object, delivered in the next frame.
  void tap(const std::string& name) {
    world().tap(object(name));
    frame();
  }
  // The player's click on a screen button: acts at once, between frames.
  void click(const std::string& name) {
    Button* button = object(name).getComponent<Button>();
    if (!button) throw std::runtime_error(name + " is not a button");
    ASSERT_TRUE(button->click()) << name << " took no click";
  }
  void pressBack() {
    world().input().pressBack();
    frame();
  }

  std::string text(const std::string& name) { return component<Text>(name).text(); }
  template <class T>
  T& component() {
    T* found = world().findObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the scene has no " + std::string(T::kClassName));
    return *found;
  }
  using WorldHarness::component;

  SimulatedAdNetworks& ads() { return ads_; }

  long clicksPlayed() const {
    const Audio* audio = world().findSystem<Audio>();
    if (!audio) return 0;
    return std::count_if(audio->played().begin(), audio->played().end(),
                         [](const PlayRecord& r) { return r.clip == "buttonSound"; });
  }

  // The error lines, counted and as one text for failure messages.
  long errorCount() const { return static_cast<long>(errors().size()); }
  std::string errorText() const {
    std::string all;
    for (const std::string& line : errors()) all += line + "\n";
    return all;
  }

 private:
  void startRun(const std::string& scene, const SceneRegistry::Builder& before) {
    const int index = scene.empty() ? 0 : scenes().indexOf(scene);
    if (index < 0) throw std::runtime_error("no scene " + scene);
    WorldHarness::launch().openScene(index, index == 0 ? nullptr : before);
  }

  // Every network has every kind of ad, loaded by the next frame.
  SimulatedAdNetworks ads_;
};

}  // namespace cc::menutest
