// The real client against servers on 127.0.0.1 that misbehave on purpose.

#include "platform/net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <regex>

#include "TestPictures.h"
#include "TestServers.h"

namespace cc {
namespace {

using namespace std::chrono_literals;
using test::HttpsServer;
using test::testCertificate;

// 100 MiB, sent in pieces of 64 KiB, which makes 1600 pieces for the whole body.
constexpr size_t kHugeBytes = size_t{100} << 20;
constexpr size_t kPiece = size_t{64} << 10;

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the certificate neither the server nor the client settings are of use. A failed
    // ASSERT in SetUp() keeps the test body from running, so the cause is reported once and not as
    // a string of fetch errors.
    ASSERT_TRUE(testCertificate().error.empty()) << testCertificate().error;
    // The routes go in before the server starts, so the first request already finds them.
    addRoutes(server_.routes());
    ASSERT_TRUE(server_.start()) << "the test server can't listen on 127.0.0.1";
  }

  static CurlHttpSettings trustingTheServer() {
    CurlHttpSettings settings;
    // Makes the client accept the test server's certificate, which it refuses with default
    // settings.
    settings.caFile = testCertificate().certificate.string();
    return settings;
  }

  // Polls until the request is over. The deadline only keeps a broken
  // client from hanging the suite; the client's own timeouts are shorter.
  static std::shared_ptr<HttpRequest> fetch(CurlHttpClient& client, const std::string& url,
                                            HttpKind kind = HttpKind::Document) {
    std::shared_ptr<HttpRequest> request = client.request(url, kind);
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    // A request that is still unfinished after 60 seconds is returned as it is, so done() may be
    // false on return. Callers notice through done() or through an error text that doesn't match.
    while (!request->done() && std::chrono::steady_clock::now() < giveUp) {
      client.poll();
      client.waitForActivity(20ms);
    }
    return request;
  }

  std::string userAgentSeen() {
    // The handler for /doc writes the string on a server thread while the test runs on its own, so
    // the read takes the lock and hands out a copy.
    std::lock_guard lock(mutex_);
    return userAgent_;
  }

  HttpsServer server_;
  // Counted up on a server thread and read by the test, without the mutex, hence atomic.
  std::atomic<size_t> hugeBytesSent_{0};

 private:
  void addRoutes(httplib::Server& routes) {
    routes.Get("/doc", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      userAgent_ = request.get_header_value("User-Agent");
      response.set_content("<GameData/>", "text/xml");
    });
    // Builds a handler for one status code. The error page has a body on purpose: the client must
    // drop it, and HostileAndOrdinaryAnswers checks that body() is empty after a failure.
    const auto status = [](int code) {
      return [code](const httplib::Request&, httplib::Response& response) {
        response.status = code;
        response.set_content("a page explaining the error", "text/html");
      };
    };
    routes.Get("/missing", status(404));
    routes.Get("/forbidden", status(403));
    routes.Get("/broken", status(500));
    // The handler keeps its own copy of the target, because the parameter is gone by the time a
    // request comes in.
    const auto redirect = [](std::string target) {
      return [target](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(target);
      };
    };
    routes.Get("/to-file", redirect("file:///etc/passwd"));
    routes.Get("/to-gopher", redirect("gopher://127.0.0.1:7070/1secret"));
    routes.Get("/to-plain-http", [this](const httplib::Request&, httplib::Response& response) {
      // The port is asked for when a request arrives, not when the route is added, since routes
      // are added before the server has started.
      response.set_redirect("http://127.0.0.1:" + std::to_string(server_.port()) + "/doc");
    });
    // Counts down by redirects: /hop/3 goes to /hop/2, /hop/1 and /hop/0, which is three redirects
    // before "arrived". /hop/4 needs a fourth, one more than the client follows. The pattern lets
    // through digits only, so stoi() is not handed other text.
    routes.Get(R"(/hop/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      const int left = std::stoi(request.matches[1]);
      if (left > 0) {
        response.set_redirect("/hop/" + std::to_string(left - 1));
      } else {
        response.set_content("arrived", "text/plain");
      }
    });
    // A chunked body announces no length, so the client can't tell from the headers that it is too
    // large and has to count what arrives.
    routes.Get("/huge-chunked", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [this](size_t offset, httplib::DataSink& sink) {
                                              // The offset is how much of the body has been sent
                                              // so far. Calling done() ends the body properly once
                                              // the full 100 MiB are out, so a client that never
                                              // hangs up still gets an end.
                                              if (offset >= kHugeBytes) {
                                                sink.done();
                                                return true;
                                              }
                                              const std::string piece(kPiece, 'x');
                                              if (!sink.write(piece.data(), piece.size()))
                                                return false;
                                              // Counted after the write has succeeded. When the
                                              // client has hung up the write fails, the provider
                                              // returns false and the sending stops, so the total
                                              // shows how far the server got.
                                              hugeBytesSent_ += piece.size();
                                              return true;
                                            });
    });
    routes.Get("/huge-declared", [](const httplib::Request&, httplib::Response& response) {
      // Here the length is announced up front, so the client can refuse the body from the headers
      // alone.
      response.set_content_provider(kHugeBytes, "application/octet-stream",
                                    [](size_t, size_t length, httplib::DataSink& sink) {
                                      // The last piece is cut to what is still owed, so that no
                                      // more than the declared length is sent.
                                      const std::string piece(std::min(length, kPiece), 'x');
                                      return sink.write(piece.data(), piece.size());
                                    });
    });
    routes.Get("/at-the-limit", [](const httplib::Request&, httplib::Response& response) {
      // The limit itself is still allowed, and the next route is one byte over it. Together they
      // catch a comparison that is off by one.
      response.set_content(std::string(kMaxDocumentBytes, 'x'), "text/plain");
    });
    routes.Get("/over-the-limit", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(kMaxDocumentBytes + 1, 'x'), "text/plain");
    });
    // Everything from here is labelled image/png, even the HTML page, so the client has to judge
    // the bytes and not the header.
    const auto serve = [](std::string bytes) {
      return [bytes](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "image/png");
      };
    };
    routes.Get("/picture", serve(test::pngOf(3, 2, 0x336699)));
    // 30000 by 30000 is 900 million pixels, or 3.6 GB at four bytes each. The expected error names
    // the size, so the client must have read the dimensions before it gave up.
    routes.Get("/picture-30000", serve(test::pngClaiming(30000, 30000)));
    const std::string whole = test::pngOf(64, 64, 0x123456);
    // The first half still begins like a PNG but has lost its end. That separates "damaged
    // picture" from "not a picture", which the HTML page gets.
    routes.Get("/picture-truncated", serve(whole.substr(0, whole.size() / 2)));
    routes.Get("/not-a-picture", serve("<html><body>hello</body></html>"));
  }

  // Guards userAgent_, which server threads write and the test reads.
  std::mutex mutex_;
  std::string userAgent_;
};

struct FetchCase {
  const char* path;
  HttpKind kind;
  const char* error;  // "" for success
};

TEST_F(CurlHttpClientTest, HostileAndOrdinaryAnswers) {
  const FetchCase cases[] = {
      {"/doc", HttpKind::Document, ""},
      {"/missing", HttpKind::Document, "not found (404)"},
      {"/forbidden", HttpKind::Document, "refused (403)"},
      {"/broken", HttpKind::Document, "server error (500)"},
      {"/to-file", HttpKind::Document, "redirect to a scheme that is not allowed"},
      {"/to-gopher", HttpKind::Document, "redirect to a scheme that is not allowed"},
      // Once secure, always secure: no step down to plain HTTP.
      {"/to-plain-http", HttpKind::Document, "redirect to a scheme that is not allowed"},
      {"/hop/3", HttpKind::Document, ""},
      {"/hop/4", HttpKind::Document, "too many redirects"},
      {"/at-the-limit", HttpKind::Document, ""},
      {"/over-the-limit", HttpKind::Document, "too large"},
      {"/huge-declared", HttpKind::Document, "too large"},
      {"/picture", HttpKind::Picture, ""},
      {"/picture-30000", HttpKind::Picture, "picture too large (30000x30000)"},
      {"/picture-truncated", HttpKind::Picture, "damaged picture"},
      {"/not-a-picture", HttpKind::Picture, "not a picture"},
  };
  // One client serves the whole list, so a refused redirect or a broken-off download must not
  // spoil the requests after it.
  CurlHttpClient client(trustingTheServer());
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.path);
    const auto request = fetch(client, server_.url(c.path), c.kind);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->error(), c.error);
    // The two must agree: a request has succeeded exactly when its error is empty.
    EXPECT_EQ(request->succeeded(), std::string(c.error).empty());
    // A failure leaves nothing half-read behind.
    if (!request->succeeded()) {
      EXPECT_TRUE(request->body().empty());
      EXPECT_TRUE(request->picture().empty());
    }
  }
  // Failed requests have to leave the client's list just as finished ones do.
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, DeliversBodiesAndPictures) {
  CurlHttpClient client(trustingTheServer());
  // The handle returned by fetch() lives until the end of the statement, long enough for text() to
  // be compared.
  EXPECT_EQ(fetch(client, server_.url("/doc"))->text(), "<GameData/>");
  EXPECT_EQ(fetch(client, server_.url("/hop/3"))->text(), "arrived");
  EXPECT_EQ(fetch(client, server_.url("/at-the-limit"))->body().size(), kMaxDocumentBytes);

  const auto picture = fetch(client, server_.url("/picture"), HttpKind::Picture);
  ASSERT_TRUE(picture->succeeded()) << picture->error();
  EXPECT_EQ(picture->picture().width(), 3);
  EXPECT_EQ(picture->picture().height(), 2);
  // Pixels count from zero, so (2, 1) is the last one of a 3 by 2 picture. The value reads red,
  // green, blue, alpha: 0x336699 gains ff at the low end because the picture is opaque.
  EXPECT_EQ(picture->picture().pixel(2, 1), 0x336699ffu);
}

TEST_F(CurlHttpClientTest, NamesTheGameAndItsVersion) {
  CurlHttpClient client(trustingTheServer());
  // The server notes the header in its /doc handler, so without this fetch there would be nothing
  // to look at.
  ASSERT_TRUE(fetch(client, server_.url("/doc"))->succeeded());
  EXPECT_EQ(userAgentSeen(), userAgent());
  // regex_match() needs the whole string to fit, so the name must be followed by a plain dotted
  // number such as 1.2.3 with nothing after it.
  EXPECT_TRUE(std::regex_match(userAgentSeen(), std::regex(R"(CoasterConductor/\d+(\.\d+)*)")))
      << userAgentSeen();
}

TEST_F(CurlHttpClientTest, StopsReadingAnEndlessBodyAtTheLimit) {
  CurlHttpClient client(trustingTheServer());
  const auto request = fetch(client, server_.url("/huge-chunked"));
  EXPECT_EQ(request->error(), "too large");
  EXPECT_TRUE(request->body().empty());
  // The server got to send what fills the socket buffers past the limit,
  // nowhere near all of it: the client hung up instead of reading on.
  EXPECT_LT(hugeBytesSent_.load(), size_t{32} << 20);
}

TEST_F(CurlHttpClientTest, TrustsOnlyWhatItIsToldToTrust) {
  // The system's trust store has never heard of the test certificate.
  CurlHttpClient strict;
  // Default settings against the same server and path that work two lines further on, so the
  // certificate alone makes the difference.
  EXPECT_EQ(fetch(strict, server_.url("/doc"))->error(), "certificate not trusted");

  CurlHttpClient trusting(trustingTheServer());
  EXPECT_TRUE(fetch(trusting, server_.url("/doc"))->succeeded());

  CurlHttpSettings missing;
  // The folder exists and the file doesn't. The constructor has no way to report this, so it must
  // come out as the error of the request, and under its own text instead of as an untrusted
  // certificate.
  missing.caFile = (testCertificate().certificate.parent_path() / "no-such.crt").string();
  CurlHttpClient misconfigured(missing);
  EXPECT_EQ(fetch(misconfigured, server_.url("/doc"))->error(), "CA file unreadable");
}

TEST(CurlHttpClientRefusalTest, RefusesOtherSchemesBeforeTouchingTheNetwork) {
  CurlHttpClient client;
  for (const char* url :
       {"file:///etc/passwd", "gopher://127.0.0.1/", "ftp://127.0.0.1/x", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    // There is no poll() before done() is checked: the refusal has to happen inside request()
    // itself. That also means the request never joins the pending ones.
    const auto request = client.request(url, HttpKind::Document);
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "scheme not allowed");
  }
  EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(CurlHttpClientStallTest, AServerThatNeverAnswersTimesOut) {
  test::SilentServer silent;
  ASSERT_TRUE(silent.listening());
  CurlHttpSettings settings;
  // Both limits lie far below the 60 seconds of the loop. If the client failed to keep them, the
  // loop would end with the request undone and the error would not be "timed out".
  settings.connectTimeout = 1000ms;
  settings.totalTimeout = 1500ms;
  CurlHttpClient client(settings);
  const auto request = client.request(silent.url("/allcomman.xml"), HttpKind::Document);
  const auto giveUp = std::chrono::steady_clock::now() + 60s;
  while (!request->done() && std::chrono::steady_clock::now() < giveUp) {
    client.poll();
    client.waitForActivity(20ms);
  }
  EXPECT_EQ(request->error(), "timed out");
}

TEST(CurlHttpClientStallTest, ShutdownCancelsWhatIsUnderWay) {
  test::SilentServer silent;
  ASSERT_TRUE(silent.listening());
  // Declared outside the block so that the handle is still there after the client has been
  // destroyed.
  std::shared_ptr<HttpRequest> kept;
  {
    CurlHttpClient client;
    kept = client.request(silent.url("/a.xml"), HttpKind::Document);
    auto dropped = client.request(silent.url("/b.png"), HttpKind::Picture);
    // The first poll runs while both handles are held. Dropping one afterwards tests giving up a
    // request that the client has already taken on.
    client.poll();
    dropped.reset();
    // Nobody waits for the second one any more: it is given up.
    client.poll();
    // One request remains, the one whose handle is still held, and it must not have been disturbed
    // by the other's end.
    EXPECT_EQ(client.pendingCount(), 1u);
    EXPECT_FALSE(kept->done());
  }
  // The handle outlives the client and says what happened.
  EXPECT_TRUE(kept->done());
  // Destroying the client finishes its open requests with this error. Otherwise whoever holds the
  // handle would wait for done() for ever.
  EXPECT_EQ(kept->error(), "cancelled");
}

}  // namespace
}  // namespace cc
