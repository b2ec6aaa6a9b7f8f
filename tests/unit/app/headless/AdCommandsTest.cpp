// The ad networks' commands of the scenario language: what they set on the
// simulated networks, what a failed one says, and the lines they refuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetworks.h"
#include "tests/unit/app/headless/RunnerTestSupport.h"

namespace cc {
namespace {

using AdCommands = RunnerTest;

// The lines apply in order and the last one for a network and kind wins: the IronSource video is
// emptied, then made ready, and ends up filled.
TEST_F(AdCommands, SetTheFillOfANetworkAndTheVendorsSupport) {
  expectAllHeld(play("ads admob banner empty\n"
                     "ads ironsource video empty\n"
                     "ads vendor interstitial empty\n"
                     "ads ironsource video ready\n"
                     "ads vendor unsupported\n"),
                0);
  EXPECT_FALSE(app.ads().fill(AdNetwork::AdMob, AdKind::Banner));
  // No line names this pair, so it shows that emptying the AdMob banner left the network's other
  // kinds alone.
  EXPECT_TRUE(app.ads().fill(AdNetwork::AdMob, AdKind::Interstitial));
  EXPECT_TRUE(app.ads().fill(AdNetwork::IronSource, AdKind::RewardedVideo));
  EXPECT_FALSE(app.ads().fill(AdNetwork::Vendor, AdKind::Interstitial));
  EXPECT_FALSE(app.ads().vendorSupported());
}

TEST_F(AdCommands, SeeWhatShowsAndEndIt) {
  play("launch Menu\n");
  // Starts as an ending the script never asks for, so the Skip checked below can only have come
  // from the callback.
  AdEnding seen = AdEnding::Fail;
  // The ad is begun directly on the simulated networks, between two scripts, so the second script
  // finds it already showing.
  ASSERT_TRUE(app.ads().beginShowing({AdNetwork::Vendor, AdKind::RewardedVideo},
                                     [&seen](AdEnding ending) { seen = ending; }));
  // Line numbers in the messages restart at 1 with this script. A failed expectation doesn't stop
  // it: the lines after it still run, which is how "ad skip" gets to end the ad.
  const Played played = play(
      "expect ad vendor video\n"
      "expect ad vendor interstitial\n"
      "expect ad none\n"
      "ad skip\n"
      "expect ad none\n"
      "ad close\n"
      "expect banner none\n"
      "expect banner medium\n");
  EXPECT_EQ(seen, AdEnding::Skip);
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:2: expect ad vendor interstitial: saw the vendor video",
                "t.scn:3: expect ad none: saw the vendor video",
                "t.scn:6: ad close: no ad is showing", "t.scn:8: expect banner medium: saw none"}));
  EXPECT_EQ(played.result.passed, 3);
  EXPECT_EQ(played.result.failed, 4);
}

TEST_F(AdCommands, ToastsAreMatchedOnceEachAcrossLaunches) {
  services.toast("Video not ready to display");
  services.toast("250 coins added successfully");
  const Played played = play(
      "launch Menu\n"
      "expect toast \"250 coins added successfully\"\n"
      "expect toast \"250 coins added successfully\"\n"
      "launch Menu\n"
      "expect toast \"Video not ready to display\"\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:3: expect toast \"250 coins added successfully\": no toast shown since "
                "the last one matched",
                "t.scn:5: expect toast \"Video not ready to display\": no toast shown since the "
                "last one matched"}));
  // A new script starts looking from the first toast; a failure shows the
  // last few.
  for (const char* text : {"a", "b", "c", "d"}) services.toast(text);
  // The count of 6 is the two toasts from the start of the test plus these four, which shows that
  // the new script looks from the beginning again.
  const Played next = play("expect toast \"e\"\n");
  EXPECT_EQ(
      next.lines(),
      (std::vector<std::string>{
          "t.scn:1: expect toast \"e\": 6 toasts shown, the last 4: \"a\", \"b\", \"c\", \"d\""}));
}

struct BadAdLine {
  const char* line;
  const char* message;
};

class BadAdLineTest : public testing::TestWithParam<BadAdLine> {};

TEST_P(BadAdLineTest, SaysWhatIsWrong) {
  const Script script = parseScript(GetParam().line, "t.scn");
  // An assertion rather than an expectation, because the next line reads errors[0] and must not
  // run on an empty list. Exactly one error also means that a bad word doesn't set off further
  // complaints about the same line.
  ASSERT_EQ(script.errors.size(), 1u) << GetParam().line;
  EXPECT_EQ(script.errors[0].message, GetParam().message);
}

// Messages are compared in full, so rewording one in the parser means changing it here too.
// "unsupported" is accepted only after "vendor"; after "admob" it is read as a kind of ad, hence
// that message.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadAdLineTest,
    testing::Values(
        BadAdLine{"ads unity video ready",
                  "the network must be admob, ironsource or vendor, got 'unity'"},
        BadAdLine{"ads admob popup ready",
                  "the kind of ad must be interstitial, video or banner, got 'popup'"},
        BadAdLine{"ads admob video full", "the fill must be ready or empty, got 'full'"},
        BadAdLine{"ads admob video", "missing ready or empty"},
        BadAdLine{"ads admob unsupported",
                  "the kind of ad must be interstitial, video or banner, got 'unsupported'"},
        BadAdLine{"ads vendor unsupported now", "unexpected 'now' at the end of the line"},
        BadAdLine{"ad watch", "how the ad ends must be finish, close, skip or fail, got 'watch'"},
        BadAdLine{"ad", "missing how the ad ends"},
        BadAdLine{"expect ad admob banner",
                  "a full-screen ad is an interstitial or a video, got 'banner'"},
        BadAdLine{"expect ad none now", "unexpected 'now' at the end of the line"},
        BadAdLine{"expect banner big", "the banner must be standard, medium or none, got 'big'"},
        BadAdLine{"expect toast", "missing the toast's text"}));

}  // namespace
}  // namespace cc
