// How a run of the game reaches the network: the Network subsystem, the
// configuration host, the App's scripted client, the command line.

#include "platform/net/Network.h"

#include <gtest/gtest.h>

#include "app/headless/App.h"
#include "app/headless/CommandLine.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

namespace cc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Fetches one document the way the game's readers do: ask, then wait in a
// routine checked once a frame.
class Fetcher : public Component {
  CC_COMPONENT(Fetcher)
 public:
  // The name is taken by value so that the coroutine holds its own copy. The caller passes a
  // temporary, and a reference to it would dangle if the body ran after the call returned.
  Routine fetch(std::string file) {
    request = world().system<Network>().requestConfigDocument(file);
    co_await waitUntil([this] { return request->done(); });
    // 0 stands for not seen yet, which the test's loop relies on; the world has already run a
    // frame before the fetch starts.
    seenInFrame = world().time().frameCount();
  }

  std::shared_ptr<HttpRequest> request;
  uint64_t seenInFrame = 0;
};

class NetworkTest : public ::testing::Test {
 protected:
  Log log;
  HeadlessServices services;
  SceneRegistry scenes;
  World world{{&scenes, nullptr, &services, &log}};
  // The client's clock is the world's time, so a scripted delay passes as frames are run and not
  // in real time.
  FakeHttpClient http{[this] { return world.time().time(); }};
};

TEST_F(NetworkTest, ARoutineSeesTheAnswerOnTheFrameAfterItArrives) {
  // The address must match what requestConfigDocument builds from host, folder and file name, or
  // this answer is not the one served.
  http.serve("https://config.test/ads2018/allcomman.xml", "<GameData/>", 0.5);
  world.system<Network>().attach(&http, "https://config.test/");
  auto* fetcher = world.createObject("XMLReader").addComponent<Fetcher>();
  world.frame(kFrame);
  fetcher->startRoutine(fetcher->fetch("allcomman.xml"));
  const uint64_t askedInFrame = world.time().frameCount();
  uint64_t answeredInFrame = 0;
  // Sixty frames make one second, twice the scripted delay, so an answer that never comes ends the
  // loop and fails the assertion below instead of hanging the test.
  for (int i = 0; i < 60 && fetcher->seenInFrame == 0; ++i) {
    world.frame(kFrame);
    // Looked at after the frame has run, so this is the first frame that ends with the request
    // done. The routine's own check in that frame came too early, hence the + 1 expected below.
    if (!answeredInFrame && fetcher->request->done()) answeredInFrame = world.time().frameCount();
  }
  ASSERT_NE(fetcher->seenInFrame, 0u);
  EXPECT_EQ(fetcher->request->text(), "<GameData/>");
  EXPECT_EQ(fetcher->seenInFrame, answeredInFrame + 1);
  EXPECT_GE(world.time().time(), 0.5);
  EXPECT_GT(answeredInFrame, askedInFrame);
}

TEST_F(NetworkTest, WithoutAHostOrAClientEveryRequestFailsAtOnce) {
  Network& network = world.system<Network>();
  // Nothing is attached yet, but the caller still gets a request object, already failed, so it can
  // read the error without a null check.
  EXPECT_EQ(network.request("https://a.test/x.png", HttpKind::Picture)->error(), "no network");
  network.attach(&http, "");
  const auto document = network.requestConfigDocument("allcomman.xml");
  EXPECT_TRUE(document->done());
  EXPECT_EQ(document->error(), "no configuration host");
  EXPECT_TRUE(http.requestedUrls().empty()) << "nothing goes out without a host";
  network.attach(&http, "https://config.test/");
  // The file name is refused before the client is asked, which is why the list of requested
  // addresses is still empty.
  EXPECT_EQ(network.requestConfigDocument("../secret")->error(), "malformed address");
  EXPECT_TRUE(http.requestedUrls().empty());
}

TEST(ConfigHostTest, JoinsHostFolderAndFile) {
  // A missing slash after the host is added and a path in the host is kept. Plain http, a query in
  // the host, and a file name that is empty or carries a folder or query are refused with an empty
  // result.
  const struct {
    const char* host;
    const char* file;
    const char* url;  // "" when refused
  } cases[] = {
      {"https://config.test/", "allcomman.xml", "https://config.test/ads2018/allcomman.xml"},
      {"https://config.test", "Driving.xml", "https://config.test/ads2018/Driving.xml"},
      {"https://cdn.test/games/", "Innovative.xml",
       "https://cdn.test/games/ads2018/Innovative.xml"},
      {"https://127.0.0.1:8443", "Match3.xml", "https://127.0.0.1:8443/ads2018/Match3.xml"},
      {"", "allcomman.xml", ""},
      {"http://config.test/", "allcomman.xml", ""},
      {"https://config.test/?x=", "allcomman.xml", ""},
      {"https://config.test/", "../allcomman.xml", ""},
      {"https://config.test/", "sub/allcomman.xml", ""},
      {"https://config.test/", "allcomman.xml?x=1", ""},
      {"https://config.test/", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " + " + c.file);
    EXPECT_EQ(configDocumentUrl(c.host, c.file), c.url);
  }
}

TEST(ConfigHostTest, CommandLineTakesOnlyAnHttpsHost) {
  const CommandLine none = parseCommandLine({"--headless"});
  // Not given is an empty optional, which differs from a host given as an empty string.
  EXPECT_FALSE(none.options.configHost.has_value());

  const CommandLine given =
      parseCommandLine({"--config-host", "https://127.0.0.1:8443/", "--ca-file", "/tmp/ca.crt"});
  ASSERT_EQ(given.error, "");
  EXPECT_EQ(given.options.configHost, "https://127.0.0.1:8443/");
  EXPECT_EQ(given.options.caFile, "/tmp/ca.crt");

  // The list covers a wrong scheme, no scheme, no host name, a blank inside the address and a
  // fragment. The error has to name the option, not merely be non-empty.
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
  // A delay of 100 seconds keeps the request open across the frame and the second launch below.
  app.fakeHttp()->serve("https://config.test/ads2018/allcomman.xml", "<GameData/>", 100.0);

  World& first = app.launch();
  EXPECT_EQ(first.system<Network>().configHost(), kTestConfigHost);
  const auto pending = first.system<Network>().requestConfigDocument("allcomman.xml");
  app.frame();
  EXPECT_FALSE(pending->done());

  World& second = app.launch();
  // Launching again cancels what the earlier run left open. The request is shared, so its error
  // can still be read here.
  EXPECT_EQ(pending->error(), "cancelled");
  EXPECT_EQ(second.system<Network>().client(), &app.http());
  // Still one: the new run did not repeat the old run's request.
  EXPECT_EQ(app.fakeHttp()->requestCount("https://config.test/ads2018/allcomman.xml"), 1);

  // A script moving the host mid-run: the run asks the new host at once.
  app.setConfigHost("https://promo.test/");
  second.system<Network>().requestConfigDocument("Driving.xml");
  EXPECT_TRUE(app.fakeHttp()->wasRequested("https://promo.test/ads2018/Driving.xml"));
  // The changed host belongs to the App, so later runs start with it too.
  EXPECT_EQ(app.launch().system<Network>().configHost(), "https://promo.test/");
}

TEST(AppNetworkTest, AFrontEndsOwnClientAndHostAreUsed) {
  HeadlessServices services;
  AppSettings settings;
  auto own = std::make_shared<FakeHttpClient>();
  settings.http = own;
  // An explicit empty host is kept and not replaced by kTestConfigHost, so document requests fail
  // in this run.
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
