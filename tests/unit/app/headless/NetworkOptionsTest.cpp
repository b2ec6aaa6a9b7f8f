#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless/App.h"
#include "app/headless/CommandLine.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Network.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

// The front ends' network settings: the configuration host option and the
// client and host each run of the headless application gets.
namespace cc {
namespace {

TEST(ConfigHostTest, CommandLineTakesOnlyAnHttpsHost) {
  const CommandLine none = parseCommandLine({"--headless"});
  EXPECT_FALSE(none.options.configHost.has_value());

  const CommandLine given =
      parseCommandLine({"--config-host", "https://127.0.0.1:8443/", "--ca-file", "/tmp/ca.crt"});
  ASSERT_EQ(given.error, "");
  EXPECT_EQ(given.options.configHost, "https://127.0.0.1:8443/");
  EXPECT_EQ(given.options.caFile, "/tmp/ca.crt");

  for (const char* bad : {"http://config.test/", "file:///etc/", "config.test", "https://",
                          "https://a b/", "https://config.test/#top"}) {
    SCOPED_TRACE(bad);
    const CommandLine line = parseCommandLine({"--config-host", bad});
    EXPECT_NE(line.error.find("--config-host"), std::string::npos) << line.error;
  }
  EXPECT_EQ(parseCommandLine({"--config-host"}).error, "--config-host needs an https:// address");
  EXPECT_EQ(parseCommandLine({"--ca-file"}).error, "--ca-file needs a file path");
}

// The headless application: every run gets the scripted client and the test
// host, and a new run never receives what the old one asked for.
TEST(AppNetworkTest, RunsShareTheScriptedClientButNotTheirRequests) {
  HeadlessServices services;
  App app(AppSettings{}, services, std::make_unique<MemoryStore>());
  ASSERT_NE(app.fakeHttp(), nullptr);
  app.fakeHttp()->serve("https://config.test/ads2018/allcomman.xml", "<GameData/>", 100.0);
  // Offline, so that the game's own fetch of its configuration stays out of
  // the count.
  services.setReachability(Reachability::NotReachable);

  World& first = app.launch();
  EXPECT_EQ(first.system<Network>().configHost(), kTestConfigHost);
  const auto pending = first.system<Network>().requestConfigDocument("allcomman.xml");
  app.frame();
  EXPECT_FALSE(pending->done());

  World& second = app.launch();
  EXPECT_EQ(pending->error(), "cancelled");
  EXPECT_EQ(second.system<Network>().client(), &app.http());
  EXPECT_EQ(app.fakeHttp()->requestCount("https://config.test/ads2018/allcomman.xml"), 1);

  // A script moving the host mid-run: the run asks the new host at once.
  app.setConfigHost("https://promo.test/");
  second.system<Network>().requestConfigDocument("Driving.xml");
  EXPECT_TRUE(app.fakeHttp()->wasRequested("https://promo.test/ads2018/Driving.xml"));
  EXPECT_EQ(app.launch().system<Network>().configHost(), "https://promo.test/");
}

TEST(AppNetworkTest, AFrontEndsOwnClientAndHostAreUsed) {
  HeadlessServices services;
  AppSettings settings;
  auto own = std::make_shared<FakeHttpClient>();
  settings.http = own;
  settings.configHost = "";
  App app(std::move(settings), services, std::make_unique<MemoryStore>());
  EXPECT_EQ(app.fakeHttp(), nullptr) << "only the App's own scripted client is offered";
  World& world = app.launch();
  EXPECT_EQ(world.system<Network>().client(), own.get());
  EXPECT_EQ(world.system<Network>().requestConfigDocument("Driving.xml")->error(),
            "no configuration host");
}

}  // namespace
}  // namespace cc
