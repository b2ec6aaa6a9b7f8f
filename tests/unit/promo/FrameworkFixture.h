#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Network.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "promo/AdController.h"
#include "promo/AdManager.h"
#include "promo/CallbacksController.h"
#include "promo/CoinsAddedPopUp.h"
#include "promo/WelcomeGiftPage.h"
#include "promo/bannerAd.h"
#include "scenes/framework/FrameworkObjects.h"
#include "scenes/menus/StartScene.h"

namespace cc::promotest {

// One installation of a game with the framework: a store, services and ad
// networks that outlive launches; a start scene holding the framework's
// object, a stand-in main menu at build position 1 and one more scene.
class FrameworkGame : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kGift = 500;
  static constexpr int kExtraVideo = 250;

  FrameworkGame() {
    registerFrameworkClasses();
    scenes_.add("Start", [](World& world) {
      FrameworkSettings settings = coasterFrameworkSettings();
      settings.welcomeGiftCoins = kGift;
      settings.extraVideoCoins = kExtraVideo;
      addFrameworkObjects(world, settings);
    });
    scenes_.add("Menu", [](World& world) { world.createObject("MenuScreen"); });
    scenes_.add("Elsewhere", [](World& world) { world.createObject("ElsewhereScreen"); });
  }

  // A new run of the app from the start scene; its first frame starts it.
  void launch() {
    world_.reset();
    ClassRegistry::instance().resetAllStatics();
    services_.relaunch();
    WorldSetup setup{&scenes_, &store_, &services_, &log_};
    setup.ads = &ads_;
    world_ = std::make_unique<World>(setup);
    // Nothing asked for in an earlier launch arrives in this one.
    http_.cancelAll();
    world_->system<Network>().attach(&http_, std::string(kTestConfigHost));
    world_->openScene(0);
    frame();
  }
  // A later launch: the welcome gift was given before.
  void launchAgain() {
    store_.setString("IsGotWelcomeGift", "true");
    launch();
  }
  // A later launch that has reached the menu, with the networks' first
  // loads done.
  void launchIntoMenu() {
    launchAgain();
    advance(8.1);
    ASSERT_EQ(scene(), "Menu");
  }

  void frame() { world_->frame(kFrame); }
  void advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame();
  }

  World& world() { return *world_; }
  MemoryStore& store() { return store_; }
  HeadlessServices& services() { return services_; }
  SimulatedAdNetworks& ads() { return ads_; }
  // The network of every launch: answers set up per URL, on the game clock.
  FakeHttpClient& http() { return http_; }
  const std::string& scene() const { return world_->sceneName(); }
  AdManager& manager() { return *AdManager::instance.get(); }
  AdController& adapter() { return *AdController::instance.get(); }
  int money() { return store_.getInt("totalMoney"); }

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
  // The error-level lines other than those the configuration reader writes
  // on its way through a document (which the maker's framework writes at
  // that level as it goes): the scene errors and real failures.
  std::vector<std::string> unexpectedErrors() const {
    static const std::vector<std::string> kReaderProgress{
        "------------------------XML Reader Start",
        "------------------------MenuAdXML Reader Start",
        "---------- error DoSomething",
        "implement code",
        "------------------------ loaded",
        "---------- ReadingXmlData ------------"};
    std::vector<std::string> found = errors();
    std::erase_if(found, [](const std::string& line) {
      return std::find(kReaderProgress.begin(), kReaderProgress.end(), line) !=
             kReaderProgress.end();
    });
    return found;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> found;
    for (const std::string& call : services_.calls()) {
      if (call.rfind("toast ", 0) == 0) found.push_back(call.substr(6));
    }
    return found;
  }
  // Ends the ad on the screen and lets its events arrive.
  void endAd(AdEnding ending) {
    ASSERT_TRUE(ads_.end(ending)) << "no ad is showing";
    frame();
  }

 private:
  Log log_;
  MemoryStore store_;
  HeadlessServices services_;
  SimulatedAdNetworks ads_;
  FakeHttpClient http_{[this] { return world_ ? world_->time().time() : 0.0; }};
  SceneRegistry scenes_;
  std::unique_ptr<World> world_;
};

}  // namespace cc::promotest
