// Rewarded videos and every coin the framework pays.

#include <climits>

#include "platform/ui/Text.h"
#include "tests/support/CaseName.h"
#include "tests/unit/promo/FrameworkFixture.h"

namespace cc::promotest {
namespace {

using Rewards = FrameworkGame;

// The result a one-shot callback receives, or none while it waits.
struct CallbackProbe {
  // The result is shared because the manager keeps its own copy of the callback: both copies write
  // to the one value the test reads, and the capture keeps it alive. The optional tells a callback
  // that never ran from one that ran with false.
  std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
  RewardVideoCallback callback() {
    return [result = result](bool rewarded) { *result = rewarded; };
  }
};

struct VideoCase {
  const char* name;
  std::vector<int> rotation;
  AdEnding ending;
  AdShowing shows;
  bool rewarded;
};

// GoogleTest prints the parameter through this operator; without it a failing case would be shown
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const VideoCase& c) {
  return out << c.name;
}

class VideoResults : public FrameworkGame, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoResults, ReachTheCallbackAsRewardedOnlyWhenWatchedToTheEnd) {
  const VideoCase& c = GetParam();
  launchIntoMenu();
  // A list with one entry fixes which network answers: 1 is ironSource, 2 AdMob and 3 the vendor.
  // The index is restarted after the list is replaced, so that it points into the new list before
  // a video is requested.
  manager().RotationVideoAdsList = c.rotation;
  manager().SetInitialAdIndex();
  manager().RequestRewardVideo();
  frame();
  CallbackProbe probe;
  manager().ShowRewardVideoWithCallback(probe.callback());
  ASSERT_EQ(ads().showing(), c.shows);
  frame();
  endAd(c.ending);
  frame();
  // An empty optional does not equal one that holds false, so the cases closed early or skipped
  // also prove that the callback was really called.
  EXPECT_EQ(*probe.result, std::optional<bool>(c.rewarded));
  EXPECT_FALSE(manager().RewardSuccessEvent) << "called once, then gone";
  EXPECT_FALSE(adapter().IsRewardVideoRequested);
}

INSTANTIATE_TEST_SUITE_P(AdManager, VideoResults,
                         ::testing::Values(VideoCase{"admob_watched",
                                                     {2},
                                                     AdEnding::Finish,
                                                     {AdNetwork::AdMob, AdKind::RewardedVideo},
                                                     true},
                                           VideoCase{"admob_closed_early",
                                                     {2},
                                                     AdEnding::Close,
                                                     {AdNetwork::AdMob, AdKind::RewardedVideo},
                                                     false},
                                           VideoCase{"ironsource_watched",
                                                     {1},
                                                     AdEnding::Finish,
                                                     {AdNetwork::IronSource, AdKind::RewardedVideo},
                                                     true},
                                           VideoCase{"ironsource_closed_early",
                                                     {1},
                                                     AdEnding::Close,
                                                     {AdNetwork::IronSource, AdKind::RewardedVideo},
                                                     false},
                                           VideoCase{"vendor_finished",
                                                     {3},
                                                     AdEnding::Finish,
                                                     {AdNetwork::Vendor, AdKind::RewardedVideo},
                                                     true},
                                           VideoCase{"vendor_skipped",
                                                     {3},
                                                     AdEnding::Skip,
                                                     {AdNetwork::Vendor, AdKind::RewardedVideo},
                                                     false}),
                         test::CaseName());

// The first video is watched to its end so that the second callback starts from a clean state.
// Then the rotation is cut down to the vendor, whose failure must hand over to ironSource while
// the second callback stays pending.
TEST_F(Rewards, AFailedVendorVideoFallsBackAndThatVideoReportsTheResult) {
  launchIntoMenu();
  CallbackProbe probe;
  manager().ShowRewardVideoWithCallback(probe.callback());
  endAd(AdEnding::Finish);  // the ironSource video the rotation starts with
  frame();
  manager().RotationVideoAdsList = {3};
  manager().SetInitialAdIndex();
  manager().RequestRewardVideo();
  CallbackProbe second;
  manager().ShowRewardVideoWithCallback(second.callback());
  endAd(AdEnding::Fail);
  EXPECT_FALSE(second.result->has_value()) << "a failure reports nothing";
  // The replacement is already on screen when the failed ending returns, with no frame in between.
  // Its own ending then delivers the result to the callback registered for the vendor's video.
  ASSERT_EQ(ads().showing(), (AdShowing{AdNetwork::IronSource, AdKind::RewardedVideo}));
  frame();
  endAd(AdEnding::Finish);
  EXPECT_EQ(*second.result, std::optional<bool>(true));
}

TEST_F(Rewards, NoVideoAnywhereShowsTheToastAndTheCallbackWaitsForTheNextVideo) {
  // The networks are emptied before the launch, so that no video can be loaded while the game
  // starts.
  ads().setAllEmpty();
  launchIntoMenu();
  CallbackProbe probe;
  manager().ShowRewardVideoWithCallback(probe.callback());
  EXPECT_EQ(toasts(), std::vector<std::string>{"Video not ready to display"});
  // The callback is still held after the toast. It was neither called with false nor dropped, so
  // the next video that ends will answer it.
  EXPECT_TRUE(manager().RewardSuccessEvent);
  ads().setFill(AdNetwork::IronSource, AdKind::RewardedVideo, true);
  frame();
  // The rotation moved on to AdMob, which has nothing; ironSource steps in.
  manager().ShowRewardVideo(100, RewardType::Coins);
  ASSERT_EQ(ads().showing(), (AdShowing{AdNetwork::IronSource, AdKind::RewardedVideo}));
  frame();
  endAd(AdEnding::Finish);
  EXPECT_EQ(*probe.result, std::optional<bool>(true));
  // The second request asked for 100 coins, yet the balance stays at 0: a waiting callback takes
  // the place of the payment instead of coming on top of it.
  EXPECT_EQ(money(), 0) << "the waiting callback took the result";
}

TEST_F(Rewards, AdMobFirstWithNothingAnywhereToastsItsOwnText) {
  ads().setAllEmpty();
  launchIntoMenu();
  // Calling the adapter directly starts at AdMob whatever the rotation says. The toast at the end
  // of this path differs from the one in the test above, so the text shows which path ran dry.
  adapter().ShowAdmobRewardBasedVideo();
  EXPECT_EQ(toasts(), std::vector<std::string>{"--------- Video not ready to display"});
}

TEST_F(Rewards, ASecondRequestWhileAVideoShowsIsRefusedWithoutAToast) {
  launchIntoMenu();
  manager().ShowRewardVideo(100, RewardType::Coins);
  ASSERT_TRUE(ads().showing());
  adapter().ShowIronSourceRewardVideo();
  adapter().ShowAdmobRewardBasedVideo();
  // One line comes from the ironSource call and one from the AdMob call, so both entry points
  // check for a running video. The refusal is only logged, because the player is already watching
  // something.
  EXPECT_EQ(count("------ Reward video already showing so returning"), 2);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(Rewards, AFailedIronSourceShowDoesNotBlockLaterVideos) {
  launchIntoMenu();
  adapter().ShowIronSourceRewardVideo();
  endAd(AdEnding::Fail);
  // A failed show has to lower this flag as a finished one does. The second show below proves that
  // nothing left over from the failure holds it back.
  EXPECT_FALSE(adapter().IsRewardVideoRequested);
  frame();
  adapter().ShowIronSourceRewardVideo();
  EXPECT_TRUE(ads().showing());
}

TEST_F(Rewards, AFailedAdMobLoadIsRetriedOnce) {
  ads().setFill(AdNetwork::AdMob, AdKind::RewardedVideo, false);
  launchIntoMenu();
  adapter().RequestAdmobRewardBasedVideo();
  // Half a second is enough for the first load to fail and for its retry to fail as well, which
  // gives two load lines and a RequestCount of 1.
  advance(0.5);
  EXPECT_EQ(count("---------- Request Admob RewardBasedVideo Load call.."), 2);
  EXPECT_EQ(adapter().RequestCount, 1);
  EXPECT_FALSE(adapter().IsRequestedAdmobRewardBasedVideo);
  // The retry is already spent, so this request adds a single load line: 2 from before plus 1
  // makes 3.
  adapter().RequestAdmobRewardBasedVideo();
  advance(0.5);
  EXPECT_EQ(count("---------- Request Admob RewardBasedVideo Load call.."), 3)
      << "no second retry until a video was rewarded or closed";
}

struct PaymentCase {
  RewardType type;
  int paid;
  const char* line;
};

// Coins is the one kind here that changes the balance, by the 100 asked for. Double coins and
// resume leave only their log line, and a null line means that the case checks the balance alone.
TEST_F(Rewards, AWatchedVideoPaysByItsKind) {
  const PaymentCase cases[] = {{RewardType::Coins, 100, "------ Give coins as reward"},
                               {RewardType::DoubleCoins, 0, "----- Give Double coins as reward"},
                               {RewardType::Resume, 0, "----- Resume Game play"},
                               {RewardType::WatchVideoAgain, 0, nullptr}};
  launchIntoMenu();
  for (const PaymentCase& c : cases) {
    // The balance and the log carry over from one case to the next, so both are compared with
    // their values from just before the video.
    const int before = money();
    const long lines = c.line ? count(c.line) : 0;
    manager().ShowRewardVideo(100, c.type);
    ASSERT_TRUE(ads().showing());
    frame();
    endAd(AdEnding::Finish);
    frame();
    EXPECT_EQ(money() - before, c.paid) << static_cast<int>(c.type);
    if (c.line) {
      EXPECT_EQ(count(c.line), lines + 1) << c.line;
    }
    advance(0.2);
  }
}

TEST_F(Rewards, AVideoClosedEarlyPaysNothing) {
  launchIntoMenu();
  manager().ShowRewardVideo(100, RewardType::Coins);
  frame();
  endAd(AdEnding::Close);
  frame();
  EXPECT_EQ(money(), 0);
}

// The waits must not belong to the scene that is unloaded. At 1.9 seconds nothing has been paid
// yet; at 2.1 seconds both credits have arrived, 50 + 30 = 80, so the second did not replace the
// first.
TEST_F(Rewards, ADelayedCreditOutlivesASceneChange) {
  launchIntoMenu();
  manager().startAddCoinsWithDelay(2.0f, 50, RewardDescType::Rating);
  manager().startAddCoinsWithDelay(2.0f, 30, RewardDescType::Sharing);
  advance(1.0);
  world().loadScene("Elsewhere");
  advance(0.9);
  EXPECT_EQ(scene(), "Elsewhere");
  EXPECT_EQ(money(), 0);
  advance(0.2);
  EXPECT_EQ(money(), 80) << "both credits add";
}

TEST_F(Rewards, TheBalanceStopsAtTheIntLimit) {
  launchIntoMenu();
  // Five below the limit, a credit of 10 would overflow a signed int, which is undefined behaviour
  // in C++. The sum has to be capped before it is stored.
  store().setInt("totalMoney", INT_MAX - 5);
  CallbacksController::instance.get()->AddCoins(10, RewardDescType::Other, RewardType::Coins);
  EXPECT_EQ(money(), INT_MAX);
}

TEST_F(Rewards, FollowingTheMakerPaysTwoSecondsLaterEveryTime) {
  launchIntoMenu();
  // The second like pays again although the first one already marked Facebook as used: 40 + 40 + 0
  // = 80. Twitter is followed last, so its page is the last one opened.
  manager().FBLike(40);
  manager().FBLike(40);
  manager().TwitterFollow(0);
  advance(2.1);
  EXPECT_EQ(money(), 80);
  EXPECT_EQ(store().getString("FacebookUsed"), "true");
  EXPECT_EQ(store().getString("TwitterUsed"), "true");
  EXPECT_EQ(services().openedUrls().back(), manager().TwitterPageUrl);
}

TEST_F(Rewards, TheCoinPopupsExtraVideoPaysThanksTwiceAndCloses) {
  launchIntoMenu();
  CoinsAddedPopUp& popUp = *CoinsAddedPopUp::instance.get();
  // Open only displays the 1000 and pays nothing. The balance below holds just the extra video's
  // coins, so whoever opens the popup must credit its amount separately.
  popUp.Open(1000, RewardDescType::WatchVideo);
  EXPECT_EQ(popUp.Desc.get()->text(), "Thank you for Watching!");
  EXPECT_EQ(popUp.RewardDesc.get()->text(), "Your reward 1000 Coins");
  popUp.WatchVideoClick();
  frame();
  endAd(AdEnding::Finish);
  frame();
  EXPECT_EQ(money(), kExtraVideo);
  // The two toasts differ in the capital letter of "Coins", so these are two separate messages and
  // their order is checked too.
  EXPECT_EQ(toasts(), (std::vector<std::string>{"250 coins added successfully",
                                                "250 Coins added successfully"}));
  EXPECT_FALSE(popUp.isShown());
}

TEST_F(Rewards, TheCoinPopupThanksByTheRewardsKind) {
  launchIntoMenu();
  CoinsAddedPopUp& popUp = *CoinsAddedPopUp::instance.get();
  // The order of the cases matters. The popup is never rebuilt between them, and the welcome gift
  // sets no thanks of its own, so it shows the text left by the rating case just before it.
  const std::pair<RewardDescType, const char*> cases[] = {
      {RewardDescType::Sharing, "Thank you for Sharing!"},
      {RewardDescType::Rating, "Thank you for Rating!"},
      {RewardDescType::WelcomeGift, "Thank you for Rating!"},  // left as it was
      {RewardDescType::Other, ""},
  };
  for (const auto& [kind, thanks] : cases) {
    popUp.Open(5, kind);
    EXPECT_EQ(popUp.Desc.get()->text(), thanks) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace cc::promotest
