#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/social/ServicesAccount.h"
#include "platform/social/SocialClients.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "scenes/framework/FrameworkObjects.h"

namespace cc::socialtest {

// One installation of the game with the framework's object and its social
// part: the store, the services and the game-services account outlive
// launches. A later launch goes straight to the stand-in main menu; a screen
// that holds a component under test is made with addScreen.
class SocialGame : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  SocialGame() {
    registerFrameworkClasses();
    scenes_.add("Start", [](World& world) { addFrameworkObjects(world); });
    scenes_.add("Menu", [this](World& world) {
      world.createObject("MenuScreen");
      if (buildMenu_) buildMenu_(world);
    });
    scenes_.add("Elsewhere", [](World& world) { world.createObject("ElsewhereScreen"); });
  }

  // What the stand-in main menu holds besides its own object.
  void onMenu(std::function<void(World&)> build) { buildMenu_ = std::move(build); }

  // A later launch (the welcome gift given before) that has reached the menu.
  void launchIntoMenu() {
    store_.setString("IsGotWelcomeGift", "true");
    world_.reset();
    ClassRegistry::instance().resetAllStatics();
    services_.relaunch();
    world_ = std::make_unique<World>(WorldSetup{&scenes_, &store_, &services_, &log_});
    // The account outlives launches, as on a device.
    world_->system<SocialClients>().simulatedGameServices().useAccountFile(
        ServicesAccount::pathBeside(folder_.path() / "save.db"));
    world_->openScene(0);
    advance(8.1);
    ASSERT_EQ(world_->sceneName(), "Menu");
  }

  void frame() { world_->frame(kFrame); }
  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame();
  }
  // Clicks the button on the object, delivered in the next frame.
  void click(const std::string& name) {
    GameObject* object = world_->find(name);
    ASSERT_NE(object, nullptr) << name;
    Button* button = object->getComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->acceptsInput()) << name << " does not take clicks";
    button->queueClick();
    frame();
  }

  World& world() { return *world_; }
  MemoryStore& store() { return store_; }
  HeadlessServices& services() { return services_; }
  SocialClients& clients() { return world_->system<SocialClients>(); }
  AdManager& manager() { return *AdManager::instance.get(); }
  int money() { return store_.getInt("totalMoney"); }
  bool active(const std::string& name) {
    GameObject* object = world_->find(name);
    return object != nullptr;
  }
  // The web-view activity's calls of the method, their arguments each.
  std::vector<std::vector<std::string>> callsOf(const std::string& method) {
    std::vector<std::vector<std::string>> found;
    for (const SimulatedAndroid::Call& call : clients().simulatedAndroid().calls()) {
      if (call.method == method) found.push_back(call.arguments);
    }
    return found;
  }
  long count(const std::string& text) const {
    return std::count_if(log_.lines().begin(), log_.lines().end(),
                         [&](const Log::Line& line) { return line.text == text; });
  }
  bool logged(const std::string& text) const { return count(text) > 0; }
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const Log::Line& line : log_.lines()) {
      if (line.level == Log::Level::Error) found.push_back(line.text);
    }
    return found;
  }

 private:
  TemporaryFolder folder_;
  Log log_;
  MemoryStore store_;
  HeadlessServices services_;
  SceneRegistry scenes_;
  std::function<void(World&)> buildMenu_;
  std::unique_ptr<World> world_;
};

}  // namespace cc::socialtest
