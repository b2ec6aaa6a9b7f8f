/*
 * Checks a scripted HTTP client that answers from memory on a clock the test controls. A test
 * first sets up an answer or a failure for a URL, then calls request() for a handle, and then
 * moves the clock and polls. What a request will get is settled when it is made, but it is
 * delivered by a poll once its delay has passed, counted from the request. The tests also hold the
 * client to the same error texts, size limits and scheme rules as the one that uses the network,
 * and check its record of requests.
 */
#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestPictures.h"
#include "platform/services/TemporaryFolder.h"

namespace cc {
namespace {

// A client on a clock the test turns by hand, polled like a frame would.
class FakeHttpClientTest : public ::testing::Test {
 protected:
  // The time is set before the poll, because the client reads now_ through its clock while polling
  // and would otherwise decide by the previous frame.
  void frameAt(double seconds) {
    now_ = seconds;
    client_.poll();
  }

  // Declared before client_, whose clock reads it, so it already has its value when the client is
  // built.
  double now_ = 0.0;
  FakeHttpClient client_{[this] { return now_; }};
};

TEST_F(FakeHttpClientTest, AnswersAtTheirTimeAndNotBefore) {
  client_.serve("https://config.test/ads2018/allcomman.xml", "<GameData/>");
  client_.serve("https://cdn.test/menu.png", test::pngOf(2, 2, 0xffffff), 2.5);
  client_.fail("https://cdn.test/tile.png", "timed out", 1.0);

  // The clock is moved before the requests and not before the set-up, so the delays must count
  // from the request: the tile is due at 10 + 1 = 11 and the picture at 10 + 2.5 = 12.5.
  now_ = 10.0;
  const auto document =
      client_.request("https://config.test/ads2018/allcomman.xml", HttpKind::Document);
  const auto picture = client_.request("https://cdn.test/menu.png", HttpKind::Picture);
  const auto tile = client_.request("https://cdn.test/tile.png", HttpKind::Picture);
  EXPECT_FALSE(document->done()) << "nothing arrives inside request()";

  struct Expect {
    double at;
    bool document, picture, tile;
  };
  // Each delayed answer is looked at shortly before its time and exactly on it: not at 10.99 but
  // at 11.0, not at 12.49 but at 12.5. These due times are exact in a double, so the equal case is
  // a real test.
  const Expect frames[] = {
      {10.0, true, false, false},  // an undelayed answer: the poll of the same frame
      {10.99, true, false, false}, {11.0, true, false, true},
      {12.49, true, false, true},  {12.5, true, true, true},
  };
  for (const Expect& frame : frames) {
    SCOPED_TRACE(frame.at);
    frameAt(frame.at);
    EXPECT_EQ(document->done(), frame.document);
    EXPECT_EQ(picture->done(), frame.picture);
    EXPECT_EQ(tile->done(), frame.tile);
  }
  EXPECT_EQ(document->text(), "<GameData/>");
  EXPECT_EQ(picture->error(), "");
  EXPECT_EQ(picture->picture().width(), 2);
  EXPECT_EQ(tile->error(), "timed out");
  EXPECT_EQ(client_.pendingCount(), 0u);
}

TEST_F(FakeHttpClientTest, BodiesPassTheRealClientsChecks) {
  const struct {
    const char* url;
    std::string body;
    HttpKind kind;
    const char* error;
  } cases[] = {
      {"https://a.test/unset.xml", "", HttpKind::Document, "not found (404)"},
      {"https://a.test/big.xml", std::string(kMaxDocumentBytes + 1, 'x'), HttpKind::Document,
       "too large"},
      {"https://a.test/full.xml", std::string(kMaxDocumentBytes, 'x'), HttpKind::Document, ""},
      {"https://a.test/page.png", "<html>moved</html>", HttpKind::Picture, "not a picture"},
      {"https://a.test/huge.png", test::pngClaiming(30000, 30000), HttpKind::Picture,
       "picture too large (30000x30000)"},
      {"file:///etc/passwd", "secret", HttpKind::Document, "scheme not allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // An empty body marks a URL that is never set up, which has to give the 404. The file: URL is
    // set up like the others, and is still refused by its scheme.
    if (!c.body.empty()) client_.serve(c.url, c.body);
    const auto request = client_.request(c.url, c.kind);
    // Without a delay one poll is enough, even though the clock stands still.
    client_.poll();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->error(), c.error);
  }
}

TEST_F(FakeHttpClientTest, RecordsEveryRequestInOrder) {
  client_.serve("https://a.test/x.xml", "x");
  client_.request("https://a.test/x.xml", HttpKind::Document);
  client_.request("https://a.test/missing.png", HttpKind::Picture);
  // A refused request is recorded as well, so a test can prove that a bad URL was tried. The
  // handles are dropped at once and nothing is polled, which shows that the record is made inside
  // request().
  client_.request("gopher://a.test/", HttpKind::Document);
  client_.request("https://a.test/x.xml", HttpKind::Document);
  EXPECT_EQ(client_.requestedUrls(),
            (std::vector<std::string>{"https://a.test/x.xml", "https://a.test/missing.png",
                                      "gopher://a.test/", "https://a.test/x.xml"}));
  EXPECT_EQ(client_.requestCount("https://a.test/x.xml"), 2);
  EXPECT_TRUE(client_.wasRequested("gopher://a.test/"));
  EXPECT_FALSE(client_.wasRequested("https://a.test/other.xml"));
}

TEST_F(FakeHttpClientTest, LaterSetUpChangesLaterRequestsOnly) {
  const std::string url = "https://a.test/doc.xml";
  // The answer is bound at the request: early keeps "first" and its 5 seconds although the URL is
  // then made to fail and later forgotten.
  client_.serve(url, "first", 5.0);
  const auto early = client_.request(url, HttpKind::Document);
  // An empty reason would look like success, since an empty error means just that, so the client
  // puts in "request failed".
  client_.fail(url, "");
  const auto late = client_.request(url, HttpKind::Document);
  client_.forget(url);
  const auto forgotten = client_.request(url, HttpKind::Document);
  frameAt(5.0);
  EXPECT_EQ(early->text(), "first");
  EXPECT_EQ(late->error(), "request failed") << "a failure always says something";
  EXPECT_EQ(forgotten->error(), "not found (404)");
}

TEST_F(FakeHttpClientTest, CancelAndAbandon) {
  client_.serve("https://a.test/slow.xml", "late", 30.0);
  const auto kept = client_.request("https://a.test/slow.xml", HttpKind::Document);
  client_.request("https://a.test/slow.xml", HttpKind::Document);  // handle dropped at once
  // Far too early for the 30 second answer, so the count can drop to one only because the second
  // handle is gone.
  frameAt(1.0);
  EXPECT_EQ(client_.pendingCount(), 1u) << "an answer nobody waits for is dropped";
  client_.cancelAll();
  EXPECT_EQ(kept->error(), "cancelled");
  EXPECT_EQ(client_.pendingCount(), 0u);
  // This is past the time at which the answer was due. It must not arrive after all and overwrite
  // the error.
  frameAt(60.0);
  EXPECT_EQ(kept->error(), "cancelled") << "a cancelled request stays cancelled";
}

TEST_F(FakeHttpClientTest, ServesFilesAndSaysWhenItCant) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::filesystem::path file = folder.path() / "Driving.xml";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before serveFile() reads it. Binary mode keeps the bytes as they are.
  std::ofstream(file, std::ios::binary) << "<games><common mimg=\"\"/></games>";
  std::string error;
  ASSERT_TRUE(client_.serveFile("https://a.test/Driving.xml", file, 0.0, error)) << error;
  // A file that can't be read is reported by the return value and a text that names it. The URL
  // stays without an answer, so the request for it below gets the 404.
  EXPECT_FALSE(client_.serveFile("https://a.test/x.xml", folder.path() / "none.xml", 0.0, error));
  EXPECT_NE(error.find("none.xml"), std::string::npos) << error;

  const auto served = client_.request("https://a.test/Driving.xml", HttpKind::Document);
  const auto unset = client_.request("https://a.test/x.xml", HttpKind::Document);
  client_.poll();
  EXPECT_EQ(served->text(), "<games><common mimg=\"\"/></games>");
  EXPECT_EQ(unset->error(), "not found (404)");
}

}  // namespace
}  // namespace cc
