// How a run of the game reaches the network: the Network subsystem, the
// configuration host, the App's scripted client, the command line.

#include "platform/net/Network.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Fetches one document the way the game's readers do: ask, then wait in a
// routine checked once a frame.
class Fetcher : public Component {
  CC_COMPONENT(Fetcher)
 public:
  // The name is taken by value, so the coroutine frame owns its own copy; a reference would dangle
  // if the routine were resumed after the caller's temporary had gone.
  Routine fetch(std::string file) {
    request = world().system<Network>().requestConfigDocument(file);
    // The condition holds this, so the component has to outlive the wait.
    co_await waitUntil([this] { return request->done(); });
    seenInFrame = world().time().frameCount();
  }

  std::shared_ptr<HttpRequest> request;
  // 0 means the routine hasn't got past its wait; the test's loop and its first assertion both
  // rely on that.
  uint64_t seenInFrame = 0;
};

class NetworkTest : public test::WorldTest {
 protected:
  // The world goes before the client it was handed.
  ~NetworkTest() override { closeWorld(); }

  FakeHttpClient http{[this] { return now(); }};
};

TEST_F(NetworkTest, ARoutineSeesTheAnswerOnTheFrameAfterItArrives) {
  http.serve("https://config.test/ads2018/allcomman.xml", "<GameData/>", 0.5);
  world().system<Network>().attach(&http, "https://config.test/");
  auto* fetcher = world().createObject("XMLReader").addComponent<Fetcher>();
  world().frame(kFrame);
  fetcher->startRoutine(fetcher->fetch("allcomman.xml"));
  const uint64_t askedInFrame = world().time().frameCount();
  uint64_t answeredInFrame = 0;
  // Sixty frames of 1/60 s make one second, twice the 0.5 s delay given to serve(). The bound
  // turns an answer that never comes into a failed assertion instead of an endless loop.
  for (int i = 0; i < 60 && fetcher->seenInFrame == 0; ++i) {
    world().frame(kFrame);
    // Looked at after the whole frame and kept only the first time, so this is the frame in which
    // the request became done. A routine resumed within that same frame would make the two numbers
    // equal and fail the + 1 check below.
    if (!answeredInFrame && fetcher->request->done()) answeredInFrame = world().time().frameCount();
  }
  ASSERT_NE(fetcher->seenInFrame, 0u);
  EXPECT_EQ(fetcher->request->text(), "<GameData/>");
  EXPECT_EQ(fetcher->seenInFrame, answeredInFrame + 1);
  EXPECT_GE(world().time().time(), 0.5);
  EXPECT_GT(answeredInFrame, askedInFrame);
}

// Three refusals in the order they can occur: no client attached, a client with an empty host,
// then a usable host with a file name that climbs out of its folder. The list of requested URLs
// stays empty through the last two, which shows that the refusal comes before the client is asked.
TEST_F(NetworkTest, WithoutAHostOrAClientEveryRequestFailsAtOnce) {
  Network& network = world().system<Network>();
  EXPECT_EQ(network.request("https://a.test/x.png", HttpKind::Picture)->error(), "no network");
  network.attach(&http, "");
  const auto document = network.requestConfigDocument("allcomman.xml");
  EXPECT_TRUE(document->done());
  EXPECT_EQ(document->error(), "no configuration host");
  EXPECT_TRUE(http.requestedUrls().empty()) << "nothing goes out without a host";
  network.attach(&http, "https://config.test/");
  EXPECT_EQ(network.requestConfigDocument("../secret")->error(), "malformed address");
  EXPECT_TRUE(http.requestedUrls().empty());
}

TEST(ConfigHostTest, JoinsHostFolderAndFile) {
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
  // The host may lack its final slash, carry a folder or name a port. A plain http scheme, a query
  // in either part, a folder in the file name and an empty part each give an empty URL.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " + " + c.file);
    EXPECT_EQ(configDocumentUrl(c.host, c.file), c.url);
  }
}

}  // namespace
}  // namespace cc
