// The scripted network of the scenario language: answers from files beside
// the script, failures, addresses relative to the configuration host, and
// the requests a run made.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless/App.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScriptParser.h"
#include "platform/core/World.h"
#include "platform/net/Network.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/MemoryStore.h"
#include "tests/unit/app/headless/RunnerTestSupport.h"

namespace cc {
namespace {

// Plays short scripts through parseScript and ScenarioRunner against one App that outlives each
// call, so a test can set up answers and launch in one script, ask the world's Network for
// addresses itself, and let time pass in the next. Each play() has its own parser result and
// runner; the run, the answers set up and the requests made carry over outside them. What comes
// back is text: an empty string means that the script parsed and that its steps and expectations
// held.
constexpr const char* kCommon = "https://config.test/ads2018/allcomman.xml";

// Scripts played from a folder of their own, beside the files they serve;
// the test asks for URLs itself between two scripts, as the game would.
class WebCommands : public ::testing::Test {
 protected:
  WebCommands() { std::ofstream(folder.path() / "doc.xml") << "<GameData/>"; }

  // Parse errors are returned as "line N: ..." and nothing of the script is run; a step that fails
  // while running prints "t.scn:N: ..." instead. The script is given a path inside the folder so
  // that file names in it are found there, though the script itself is never written to disk.
  std::string play(const std::string& text) {
    const Script script = parseScript(text, (folder.path() / "t.scn").string());
    std::string bad;
    for (const ScriptError& error : script.errors) {
      bad += "line " + std::to_string(error.line) + ": " + error.message + "\n";
    }
    if (!bad.empty()) return bad;
    std::ostringstream out;
    ScenarioRunner runner(app, services, out);
    runner.run(script);
    std::string printed = out.str();
    // The folder differs from run to run; the messages name the script by it.
    const std::string prefix = (folder.path() / "t.scn").string();
    // Each search starts from the beginning again. That ends, because the replacement is shorter
    // than the path it replaces and so can't contain it.
    for (size_t at; (at = printed.find(prefix)) != std::string::npos;) {
      printed.replace(at, prefix.size(), "t.scn");
    }
    return printed;
  }

  // Needs a launched world, as the request goes to that world's Network. The shared pointer lets a
  // test keep the request and look at it again after later scripts.
  std::shared_ptr<HttpRequest> ask(const std::string& url) {
    return app.world()->system<Network>().request(url, HttpKind::Document);
  }

  // The order matters: app is built with a reference to services, so services must come first and
  // be destroyed last.
  TemporaryFolder folder;
  HeadlessServices services;
  App app{demoSettings(), services, std::make_unique<MemoryStore>()};
};

TEST_F(WebCommands, AFileBesideTheScriptAnswersAfterItsTimeOnTheConfigurationHost) {
  ASSERT_EQ(play("web serve ads2018/allcomman.xml doc.xml after 2\nlaunch\n"), "");
  const auto answer = ask(kCommon);
  // 1.9 s after the asking is short of the 2 s wait; 0.2 more makes 2.1 and the answer is in.
  ASSERT_EQ(play("advance 1.9\n"), "");
  EXPECT_FALSE(answer->done());
  ASSERT_EQ(play("advance 0.2\n"), "");
  ASSERT_TRUE(answer->done());
  EXPECT_EQ(answer->error(), "");
  EXPECT_EQ(answer->text(), "<GameData/>");
}

TEST_F(WebCommands, FailuresCarryTheirTextAndWhatNothingServesIsNotFound) {
  // A failure can name a relative path or a full address on another host. Without a text of its
  // own it reports "connection failed".
  ASSERT_EQ(play("web fail ads2018/Driving.xml \"timed out\"\n"
                 "web fail https://elsewhere.test/a.png\n"
                 "launch\n"),
            "");
  const auto named = ask("https://config.test/ads2018/Driving.xml");
  const auto plain = ask("https://elsewhere.test/a.png");
  const auto nobody = ask("https://config.test/ads2018/Racing.xml");
  // None of these three has a wait set, so a single frame settles them.
  ASSERT_EQ(play("frames 1\n"), "");
  EXPECT_EQ(named->error(), "timed out");
  EXPECT_EQ(plain->error(), "connection failed");
  EXPECT_EQ(nobody->error(), "not found (404)");
}

TEST_F(WebCommands, RelativeAddressesFollowTheConfigurationHostTheScriptSets) {
  // The host comes first, so the relative path after it is served under promo.test, with /base/
  // kept in front. The usual configuration host then serves nothing.
  ASSERT_EQ(play("config-host https://promo.test/base/\n"
                 "web serve ads2018/allcomman.xml doc.xml\n"
                 "launch\n"),
            "");
  const auto moved = ask("https://promo.test/base/ads2018/allcomman.xml");
  const auto old = ask(kCommon);
  ASSERT_EQ(play("frames 1\n"), "");
  EXPECT_EQ(moved->error(), "");
  EXPECT_EQ(old->error(), "not found (404)");
  // Expectations resolve relative paths by the host set in the earlier script too, so the request
  // to the old host has to be named in full.
  EXPECT_EQ(play("expect request ads2018/allcomman.xml\n"
                 "expect request https://config.test/ads2018/allcomman.xml\n"),
            "");
}

TEST_F(WebCommands, ARequestIsMatchedOnceAndOnlyInItsOwnRun) {
  ASSERT_EQ(play("launch\n"), "");
  ask(kCommon);
  ask("https://config.test/pictures/a.png");
  // The first line uses up the only request for allcomman.xml. The no-request after it therefore
  // holds, and the fourth line, wanting a second one, is the only line to fail.
  EXPECT_EQ(play("expect request ads2018/allcomman.xml\n"
                 "expect no-request ads2018/allcomman.xml\n"
                 "expect request pictures/a.png\n"
                 "expect request ads2018/allcomman.xml\n"),
            "t.scn:4: expect request ads2018/allcomman.xml: not requested; 1 request since the "
            "last one matched: https://config.test/pictures/a.png\n");
  // The script before matched the picture, yet a no-request in a new script still finds it, as the
  // run is the same.
  EXPECT_EQ(play("expect no-request pictures/a.png\n"),
            "t.scn:1: expect no-request pictures/a.png: requested: "
            "https://config.test/pictures/a.png\n");
  // A new run has asked for nothing, whatever the one before did.
  EXPECT_EQ(play("launch\nexpect no-request ads2018/allcomman.xml\n"
                 "expect request ads2018/allcomman.xml\n"),
            "t.scn:3: expect request ads2018/allcomman.xml: not requested; no request since the "
            "launch\n");
}

TEST_F(WebCommands, BadLinesAndStepsThatCantBeCarriedOutSaySo) {
  struct Case {
    const char* script;
    const char* printed;
  };
  const Case cases[] = {
      {"web serve ads2018/allcomman.xml\n", "line 1: "},
      {"web teleport x\n", "line 1: "},
      {"web fail ads2018/a.xml \"\"\n", "line 1: "},
      {"config-host http://plain.test/\n", "line 1: "},
      {"web serve ads2018/allcomman.xml missing.xml\n", "t.scn:1: "},
      {"web serve ../ads2018/a.xml doc.xml\n",
       "t.scn:1: web serve ../ads2018/a.xml doc.xml: \"../ads2018/a.xml\" is not a plain path on "
       "https://config.test/\n"},
      {"expect request pictures/a.png\n",
       "t.scn:1: expect request pictures/a.png: no run yet (launch first)\n"},
  };
  for (const Case& c : cases) {
    const std::string printed = play(c.script);
    EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << c.script << "printed: " << printed;
    // An entry that ends its line is the whole output expected; a shorter one pins only where the
    // complaint is made, not its wording.
    if (std::string(c.printed).ends_with("\n")) {
      EXPECT_EQ(printed, c.printed) << c.script;
    }
  }
}

}  // namespace
}  // namespace cc
