#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/TemporaryFolder.h"
#include "platform/social/ServicesAccount.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "scenes/framework/FrameworkObjects.h"
#include "tests/support/WorldFixture.h"

namespace cc::socialtest {

// One installation of the game with the framework's object and its social
// part: the store, the services and the game-services account outlive
// launches. A launch goes straight on to the stand-in main menu; what a case
// needs on that screen is added with onMenu.
class SocialGame : public ::testing::Test {
 public:
  SocialGame() {
    registerFrameworkClasses();
    SceneRegistry& scenes = harness_.scenes();
    scenes.add("Start", [](World& world) { addFrameworkObjects(world); });
    scenes.add("Menu", [this](World& world) {
      world.createObject("MenuScreen");
      if (buildMenu_) buildMenu_(world);
    });
    scenes.add("Elsewhere", [](World& world) { world.createObject("ElsewhereScreen"); });
  }

  // What the stand-in main menu holds besides its own object.
  void onMenu(std::function<void(World&)> build) { buildMenu_ = std::move(build); }

  // A later launch (the welcome gift given before) that has reached the menu.
  void launchIntoMenu() {
    store().setString("IsGotWelcomeGift", "true");
    World& world = harness_.launch();
    // The account outlives launches, as on a device.
    world.system<SocialClients>().simulatedGameServices().useAccountFile(
        ServicesAccount::pathBeside(folder_.path() / "save.db"));
    world.openScene(0);
    advance(8.1);
    ASSERT_EQ(world.sceneName(), "Menu");
  }

  void frame() { harness_.frames(1); }
  void advance(double seconds) { harness_.advance(seconds); }
  // Clicks the button on the object, delivered in the next frame.
  void click(const std::string& name) {
    GameObject* object = world().find(name);
    ASSERT_NE(object, nullptr) << name;
    Button* button = object->getComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->acceptsInput()) << name << " does not take clicks";
    button->queueClick();
    frame();
  }

  World& world() { return harness_.world(); }
  MemoryStore& store() { return harness_.store(); }
  HeadlessServices& services() { return harness_.services(); }
  SocialClients& clients() { return world().system<SocialClients>(); }
  AdManager& manager() { return *AdManager::instance.get(); }
  int money() { return store().getInt("totalMoney"); }
  // The web-view activity's calls of the method, their arguments each.
  std::vector<std::vector<std::string>> callsOf(const std::string& method) {
    std::vector<std::vector<std::string>> found;
    for (const SimulatedAndroid::Call& call : clients().simulatedAndroid().calls()) {
      if (call.method == method) found.push_back(call.arguments);
    }
    return found;
  }
  int count(const std::string& text) const { return harness_.count(text); }
  bool logged(const std::string& text) const { return harness_.logged(text); }
  std::vector<std::string> errors() const { return harness_.errors(); }

 private:
  TemporaryFolder folder_;
  test::WorldHarness harness_;
  std::function<void(World&)> buildMenu_;
};

}  // namespace cc::socialtest
