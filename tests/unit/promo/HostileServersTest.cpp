// The configuration reader over the real HTTPS client against servers on
// 127.0.0.1 that misbehave: one that never answers, one that sends 100 MB,
// redirects to file: and gopher: addresses, a certificate the client does
// not trust, pictures of 30000x30000, broken documents, ten thousand
// more-games entries. In each the game keeps its built-in values, or what it
// read before the failure, logs the failure, and opens the main menu on
// time. (What the client itself does with each answer is tested with the
// client.)

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/CurlHttpClient.h"
#include "promo/LCMoreGames.h"
#include "tests/support/CaseName.h"
#include "tests/unit/platform/net/TestPictures.h"
#include "tests/unit/platform/net/TestServers.h"
#include "tests/unit/promo/FrameworkFixture.h"

namespace cc::promotest {
namespace {

using namespace std::chrono_literals;
using test::HttpsServer;

constexpr size_t kHugeBytes = size_t{100} << 20;
constexpr size_t kPiece = size_t{64} << 10;

const std::vector<int> kBuiltInPages{1, 0, 0, 4, 0, 6};
const std::vector<int> kBuiltInRotation{1, 2, 3};

std::string commonDocument(const std::string& moreGames = "") {
  return R"(<GameData><PopUpLvls RateInLvls="2_5" ShareInLvls="3"/>)"
         R"(<Coins RateCoins="100" ShareCoins="50"/>)"
         R"(<AdType RotationType="0_2_0" RotationRewardType="2"/>)"
         R"(<Desc RateDesc="Rate" ShareDesc="Share"/>)"
         R"(<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="30"/>)"
         R"(<shareLink urlFB="https://share.test/"/><AdIn pages="1_2_3"/>)" +
         moreGames + "</GameData>";
}

// The category document for this game, with its menu picture (none: "").
std::string categoryDocument(const std::string& picture = "") {
  return R"(<games><com.coasterconductor.game mimg=")" + picture +
         R"(" linkto="market://details?id=com.maker.own" MgLink="https://pages.test/more.html")"
         R"( exitLink="https://pages.test/exit.html"/></games>)";
}

void serve(httplib::Server& routes, const std::string& path, std::string body) {
  routes.Get(path, [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "text/xml");
  });
}

// A document that names the server's own pictures: made when asked for,
// with the address the client reached the server by.
void serveNaming(httplib::Server& routes, const std::string& path,
                 std::function<std::string(const std::string& host)> make) {
  routes.Get(
      path, [make = std::move(make)](const httplib::Request& request, httplib::Response& response) {
        response.set_content(make("https://" + request.get_header_value("Host") + "/"), "text/xml");
      });
}

void redirect(httplib::Server& routes, const std::string& path, std::string target) {
  routes.Get(path, [target = std::move(target)](const httplib::Request&, httplib::Response& r) {
    r.set_redirect(target);
  });
}

struct HostileCase {
  const char* name;
  // The routes of the server; none: a server that takes the connection and
  // never says a word.
  std::function<void(httplib::Server&)> routes;
  // The client trusts the server's certificate.
  bool trusted = true;
  std::function<void(FrameworkGame&, const std::string& host)> check;
};

class HostileServers : public FrameworkGame, public ::testing::WithParamInterface<HostileCase> {
 public:
  // The world goes before the client it talks to, also when a test stops
  // half-way.
  ~HostileServers() override { closeWorld(); }

 protected:
  static CurlHttpSettings quickSettings(bool trusted) {
    CurlHttpSettings settings;
    // Short, so that a stalled server costs the suite a second, not fifteen.
    settings.connectTimeout = 1000ms;
    settings.totalTimeout = 2000ms;
    settings.lowSpeedTime = 1s;
    if (trusted) settings.caFile = test::testCertificate().certificate.string();
    return settings;
  }

  // Frames at about the pace of the clock while the client has work, so
  // that its timeouts fall inside the launch as they would for a player;
  // then on at full speed until the menu is up. Returns the game time at
  // which it opened.
  std::optional<double> playUntilTheMenu(CurlHttpClient& client) {
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    int idleFrames = 0;
    while (idleFrames < 5 && std::chrono::steady_clock::now() < giveUp && scene() != "Menu") {
      frame();
      client.waitForActivity(16ms);
      idleFrames = client.pendingCount() == 0 ? idleFrames + 1 : 0;
    }
    while (scene() != "Menu" && now() < 20.0) frame();
    if (scene() != "Menu") return std::nullopt;
    return now();
  }

  std::unique_ptr<CurlHttpClient> client_;
};

TEST_P(HostileServers, KeepWhatHoldsLogTheFailureAndOpenTheMenuOnTime) {
  const HostileCase& c = GetParam();
  ASSERT_TRUE(test::testCertificate().error.empty()) << test::testCertificate().error;
  HttpsServer server;
  test::SilentServer silent;
  std::string host;
  if (c.routes) {
    c.routes(server.routes());
    ASSERT_TRUE(server.start()) << "the test server can't listen on 127.0.0.1";
    host = server.url("/");
  } else {
    ASSERT_TRUE(silent.listening());
    host = silent.url("/");
  }
  client_ = std::make_unique<CurlHttpClient>(quickSettings(c.trusted));
  useNetwork(*client_, host);
  launchAgain();
  const std::optional<double> menuAt = playUntilTheMenu(*client_);
  ASSERT_TRUE(menuAt) << "the menu never opened";
  // The first scene's full wait, to the frame: no picture cut it short.
  EXPECT_NEAR(*menuAt, 8.0, 2 * kFrame);
  EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=False"), 1);
  c.check(*this, host);
  // Failures of the documents, but no scene error on the way.
  for (const std::string& line : errors()) EXPECT_EQ(line.find(": missing "), std::string::npos);
}

// Nothing of either document arrived.
void builtInValuesHold(FrameworkGame& game) {
  EXPECT_EQ(game.manager().AdInPages, kBuiltInPages);
  EXPECT_EQ(game.manager().RotationAdsList, kBuiltInRotation);
  EXPECT_EQ(game.manager().AdDelay, 90);
  EXPECT_EQ(game.manager().MenuAdLinkTo, "");
  EXPECT_TRUE(game.manager().MgImgList.empty());
}

void bothRequestsFailed(FrameworkGame& game, const std::string& host, const std::string& why) {
  EXPECT_EQ(game.count("---------- error DoSomething"), 2);
  EXPECT_TRUE(game.logged("---------- " + host + "ads2018/allcomman.xml: " + why));
  EXPECT_TRUE(game.logged("---------- " + host + "ads2018/Driving.xml: " + why));
}

const HostileCase kCases[] = {
    {"NeverAnswers", nullptr, true,
     [](FrameworkGame& game, const std::string& host) {
       bothRequestsFailed(game, host, "timed out");
       builtInValuesHold(game);
     }},
    {"HundredMegabytes",
     [](httplib::Server& routes) {
       routes.Get("/ads2018/allcomman.xml", [](const httplib::Request&, httplib::Response& r) {
         r.set_chunked_content_provider("text/xml", [](size_t offset, httplib::DataSink& sink) {
           if (offset >= kHugeBytes) {
             sink.done();
             return true;
           }
           const std::string piece(kPiece, ' ');
           return sink.write(piece.data(), piece.size());
         });
       });
       serve(routes, "/ads2018/Driving.xml", categoryDocument());
     },
     true,
     [](FrameworkGame& game, const std::string& host) {
       EXPECT_EQ(game.count("---------- error DoSomething"), 1);
       EXPECT_TRUE(game.logged("---------- " + host + "ads2018/allcomman.xml: too large"));
       EXPECT_EQ(game.manager().AdInPages, kBuiltInPages);
       EXPECT_EQ(game.manager().AdDelay, 90);
       // The other document came through and is in force.
       EXPECT_EQ(game.manager().MenuAdLinkTo, "market://details?id=com.maker.own");
     }},
    {"RedirectsToFileAndGopher",
     [](httplib::Server& routes) {
       redirect(routes, "/ads2018/allcomman.xml", "file:///etc/passwd");
       redirect(routes, "/ads2018/Driving.xml", "gopher://127.0.0.1:7070/1secret");
     },
     true,
     [](FrameworkGame& game, const std::string& host) {
       bothRequestsFailed(game, host, "redirect to a scheme that is not allowed");
       builtInValuesHold(game);
     }},
    {"UntrustedCertificate",
     [](httplib::Server& routes) {
       serve(routes, "/ads2018/allcomman.xml", commonDocument());
       serve(routes, "/ads2018/Driving.xml", categoryDocument());
     },
     false,
     [](FrameworkGame& game, const std::string& host) {
       bothRequestsFailed(game, host, "certificate not trusted");
       builtInValuesHold(game);
     }},
    {"PicturesOf30000By30000",
     [](httplib::Server& routes) {
       serveNaming(routes, "/ads2018/allcomman.xml", [](const std::string& host) {
         return commonDocument("<moregames mgImgLink1=\"" + host +
                               "pictures/huge.png\" mgLinkto1=\"market://one\" mgImgLink2=\"" +
                               host + "pictures/small.png\" mgLinkto2=\"market://two\"/>");
       });
       serveNaming(routes, "/ads2018/Driving.xml", [](const std::string& host) {
         return categoryDocument(host + "pictures/huge.png");
       });
       routes.Get("/pictures/huge.png", [](const httplib::Request&, httplib::Response& r) {
         r.set_content(test::pngClaiming(30000, 30000), "image/png");
       });
       routes.Get("/pictures/small.png", [](const httplib::Request&, httplib::Response& r) {
         r.set_content(test::pngOf(4, 4, 0x336699), "image/png");
       });
     },
     true,
     [](FrameworkGame& game, const std::string&) {
       EXPECT_TRUE(game.logged("menuAd not loaded=picture too large (30000x30000)"));
       EXPECT_TRUE(game.logged("mgImg not loaded=picture too large (30000x30000)"));
       EXPECT_EQ(game.manager().menuAdImg, "");
       // The tile whose picture failed shows the neutral card; the other its
       // own picture; both are in place.
       EXPECT_EQ(game.manager().MgImgList,
                 (std::vector<std::string>{"runtime:more_games_0", "runtime:more_games_1"}));
       ASSERT_TRUE(LCMoreGames::instance);
       EXPECT_TRUE(LCMoreGames::instance.get()->IsCreatedMGList);
       // The documents are in force.
       EXPECT_EQ(game.manager().AdInPages, (std::vector<int>{1, 2, 3, 4, 0, 6}));
     }},
    {"BrokenDocuments",
     [](httplib::Server& routes) {
       const std::string whole = commonDocument();
       serve(routes, "/ads2018/allcomman.xml", whole.substr(0, whole.size() / 2));
       serve(routes, "/ads2018/Driving.xml", "<games><common mimg=''></gamez>");
     },
     true,
     [](FrameworkGame& game, const std::string&) {
       EXPECT_EQ(game.count("implement code"), 2);
       int reasons = 0;
       for (const std::string& line : game.errors()) {
         if (line.rfind("----------------Error loading :\n", 0) == 0) ++reasons;
       }
       EXPECT_EQ(reasons, 2);
       EXPECT_TRUE(game.logged("---------- ReadingXmlData stopped: no GameData element"));
       EXPECT_TRUE(game.logged("---------- MenuAdXML reading stopped: no games element"));
       builtInValuesHold(game);
     }},
    {"TenThousandMoreGames",
     [](httplib::Server& routes) {
       serveNaming(routes, "/ads2018/allcomman.xml", [](const std::string& host) {
         std::string entries = "<moregames";
         for (int n = 1; n <= 10000; ++n) {
           const std::string number = std::to_string(n);
           entries += " mgImgLink" + number + "=\"" + host + "pictures/" + number +
                      ".png\" mgLinkto" + number + "=\"market://" + number + "\"";
         }
         return commonDocument(entries + "/>");
       });
       serve(routes, "/ads2018/Driving.xml", categoryDocument());
       routes.Get(R"(/pictures/(\d+)\.png)", [](const httplib::Request&, httplib::Response& r) {
         r.set_content(test::pngOf(2, 2, 0x224466), "image/png");
       });
     },
     true,
     [](FrameworkGame& game, const std::string&) {
       EXPECT_EQ(game.manager().MgImgLinkList.size(), 10u);
       EXPECT_EQ(game.manager().MgLinkToList.size(), 10u);
       EXPECT_EQ(game.manager().MgLinkToList.back(), "market://10");
       ASSERT_TRUE(LCMoreGames::instance);
       EXPECT_TRUE(LCMoreGames::instance.get()->IsCreatedMGList);
       EXPECT_EQ(LCMoreGames::instance.get()->MgListCount, 10);
       EXPECT_FALSE(game.logged("mgImg not loaded=not found (404)"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Servers, HostileServers, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace cc::promotest
