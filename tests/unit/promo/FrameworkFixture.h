#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/ClassInfo.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Network.h"
#include "promo/AdController.h"
#include "promo/AdManager.h"
#include "promo/CallbacksController.h"
#include "promo/CoinsAddedPopUp.h"
#include "promo/WelcomeGiftPage.h"
#include "promo/bannerAd.h"
#include "scenes/framework/FrameworkObjects.h"
#include "scenes/menus/StartScene.h"
#include "tests/support/WorldFixture.h"

namespace cc::promotest {

// One installation of a game with the framework: a store, services and ad
// networks that outlive launches; a start scene holding the framework's
// object, a stand-in main menu at build position 1 and one more scene.
class FrameworkGame : public ::testing::Test, public test::WorldHarness {
 public:
  static constexpr double kFrame = test::kFrame60;
  static constexpr int kGift = 500;
  static constexpr int kExtraVideo = 250;

  FrameworkGame() {
    registerFrameworkClasses();
    scenes().add("Start", [](World& world) {
      FrameworkSettings settings = coasterFrameworkSettings();
      settings.welcomeGiftCoins = kGift;
      settings.extraVideoCoins = kExtraVideo;
      addFrameworkObjects(world, settings);
    });
    scenes().add("Menu", [](World& world) { world.createObject("MenuScreen"); });
    scenes().add("Elsewhere", [](World& world) { world.createObject("ElsewhereScreen"); });
    setup().ads = &ads_;
  }
  // The world goes before the ad networks it was given.
  ~FrameworkGame() override { closeWorld(); }

  // A new run of the app from the start scene; its first frame starts it.
  void launch() {
    World& launched = WorldHarness::launch();
    // Nothing asked for in an earlier launch arrives in this one.
    client_->cancelAll();
    launched.system<Network>().attach(client_, host_);
    launched.openScene(0);
    frame();
  }
  // A later launch: the welcome gift was given before.
  void launchAgain() {
    store().setString("IsGotWelcomeGift", "true");
    launch();
  }
  // A later launch that has reached the menu, with the networks' first
  // loads done.
  void launchIntoMenu() {
    launchAgain();
    advance(8.1);
    ASSERT_EQ(scene(), "Menu");
  }

  void frame() { world().frame(kFrame); }

  SimulatedAdNetworks& ads() { return ads_; }
  // The network of every launch: answers set up per URL, on the game clock.
  FakeHttpClient& http() { return http_; }
  // The launches from now on talk to `client` with `host` as their
  // configuration host instead (a real client against a local server).
  void useNetwork(HttpClient& client, std::string host) {
    client_ = &client;
    host_ = std::move(host);
  }
  AdManager& manager() { return *AdManager::instance.get(); }
  AdController& adapter() { return *AdController::instance.get(); }
  int money() { return store().getInt("totalMoney"); }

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
    for (const std::string& call : services().calls()) {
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
  SimulatedAdNetworks ads_;
  // Only the world asks, so there is one whenever the clock is read.
  FakeHttpClient http_{[this] { return world().time().time(); }};
  HttpClient* client_ = &http_;
  std::string host_{kTestConfigHost};
};

}  // namespace cc::promotest
