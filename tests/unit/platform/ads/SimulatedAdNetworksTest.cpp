// The simulated ad networks as the ad adapter and the front ends see them:
// loads that complete in a later frame, fill settings, what is on the screen
// and how the player ends it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdMobClient.h"
#include "platform/ads/AdNetworkSystem.h"
#include "platform/ads/IronSourceClient.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/ads/VendorAdsClient.h"
#include "platform/core/World.h"
#include "tests/support/CaseName.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Gives a world the simulated networks and records what their clients report. Events are delivered
// as frames pass, so a test acts, checks that nothing has arrived yet, plays a frame and then
// looks again.
class AdNetworksTest : public ::testing::Test, public test::WorldHarness {
 protected:
  AdNetworksTest() {
    setup().ads = &ads;
    newRun();
  }
  // The world goes before the networks it was given.
  ~AdNetworksTest() override { closeWorld(); }

  // Replaces the world and asks for its ad system, which ties the networks to the new run. The
  // networks belong to the fixture and outlive each world.
  void newRun() { makeWorld().system<AdNetworkSystem>(); }
  void frame() { world().frame(kFrame); }

  // Every event of the three clients, in arrival order.
  void recordEverything() {
    AdMobRewardedVideo& video = ads.admob().rewardedVideo();
    note(video.Loaded, "admob video loaded");
    note(video.Opening, "admob video opening");
    note(video.Started, "admob video started");
    note(video.Closed, "admob video closed");
    keep(video.Rewarded.subscribe(
        [this](const AdMobReward&) { events.push_back("admob video rewarded"); }));
    keep(video.FailedToLoad.subscribe(
        [this](const std::string& why) { events.push_back("admob video failed " + why); }));
    IronSourceClient& iron = ads.ironSource();
    note(iron.InterstitialReady, "iron interstitial ready");
    note(iron.InterstitialOpened, "iron interstitial opened");
    note(iron.InterstitialShowSucceeded, "iron interstitial shown");
    note(iron.InterstitialClosed, "iron interstitial closed");
    keep(iron.InterstitialLoadFailed.subscribe(
        [this](const IronSourceError&) { events.push_back("iron interstitial load failed"); }));
    keep(iron.InterstitialShowFailed.subscribe(
        [this](const IronSourceError&) { events.push_back("iron interstitial show failed"); }));
    note(iron.RewardedVideoOpened, "iron video opened");
    note(iron.RewardedVideoStarted, "iron video started");
    note(iron.RewardedVideoEnded, "iron video ended");
    note(iron.RewardedVideoClosed, "iron video closed");
    keep(iron.RewardedVideoRewarded.subscribe(
        [this](const std::string&) { events.push_back("iron video rewarded"); }));
    keep(iron.RewardedVideoShowFailed.subscribe(
        [this](const IronSourceError&) { events.push_back("iron video show failed"); }));
    keep(iron.RewardedVideoAvailabilityChanged.subscribe([this](bool available) {
      events.push_back(std::string("iron video available ") + (available ? "yes" : "no"));
    }));
  }
  // For events without arguments. The text is captured by value, because the handler runs long
  // after this call has returned.
  void note(AdEvent<>& event, std::string text) {
    keep(event.subscribe([this, text] { events.push_back(text); }));
  }
  // A handler lives only as long as its subscription, so the subscriptions are stored here for the
  // whole test; dropping one would silently stop its events from being recorded.
  void keep(AdSubscription subscription) { subscriptions_.push_back(std::move(subscription)); }
  // Hands over the list and leaves it empty, so each check sees only what came after the previous
  // one.
  std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

  // Each kind of ad is started by its own init call. After this the videos load by themselves,
  // while interstitials wait for loadInterstitial().
  void startIronSource() {
    ads.ironSource().init("0a1b2c3d", IronSourceAdUnit::RewardedVideo);
    ads.ironSource().init("0a1b2c3d", IronSourceAdUnit::Interstitial);
  }
  // The callback writes through a reference, so the vector must still exist when the result
  // arrives, a frame after the show has ended.
  VendorAdsClient::ResultCallback vendorResultInto(std::vector<VendorShowResult>& results) {
    return [&results](VendorShowResult result) { results.push_back(result); };
  }

  SimulatedAdNetworks ads;
  std::vector<std::string> events;

 private:
  // Declared after the networks and the event list, so it is destroyed before them and no handler
  // outlasts what it uses.
  std::vector<AdSubscription> subscriptions_;
};

using Events = std::vector<std::string>;

// ---------------------------------------------------------------- loading

TEST_F(AdNetworksTest, ALoadCompletesInTheNextFrameNeverInsideTheCall) {
  recordEverything();
  auto interstitial = ads.admob().createInterstitial("unit");
  bool loaded = false;
  AdSubscription once = interstitial->Loaded.subscribe([&] { loaded = true; });
  interstitial->load(AdRequest{});
  ads.admob().rewardedVideo().load(AdRequest{}, "video unit");
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(interstitial->isLoaded());
  EXPECT_TRUE(takeEvents().empty());
  frame();
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(interstitial->isLoaded());
  EXPECT_EQ(takeEvents(), Events{"admob video loaded"});
}

TEST_F(AdNetworksTest, ALoadTimeHoldsTheAdBackUntilItHasPassed) {
  // These settings give loads a duration: the ad is missing at 0.9 s and there at 1.1 s, where the
  // default would have it in the next frame.
  ads.useWindowDefaults();
  auto interstitial = ads.admob().createInterstitial("unit");
  interstitial->load(AdRequest{});
  advance(0.9);
  EXPECT_FALSE(interstitial->isLoaded());
  advance(0.2);
  EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(AdNetworksTest, EmptyNetworksAnswerEveryLoadWithoutAnAd) {
  ads.setAllEmpty();
  recordEverything();
  startIronSource();
  ads.vendor().initialize("1234567");
  auto interstitial = ads.admob().createInterstitial("unit");
  std::string why;
  AdSubscription failed =
      interstitial->FailedToLoad.subscribe([&](const std::string& message) { why = message; });
  interstitial->load(AdRequest{});
  ads.admob().rewardedVideo().load(AdRequest{}, "video unit");
  ads.ironSource().loadInterstitial();
  // More than the one frame an answer needs, so that a repeated failure would appear in the list
  // too.
  frames(3);
  EXPECT_EQ(why, "No fill");
  EXPECT_FALSE(interstitial->isLoaded());
  // Only the two explicit loads are answered with a failure. The self-loading ironSource video and
  // the vendor's placement raise no event and simply stay unavailable.
  EXPECT_EQ(takeEvents(), (Events{"admob video failed No fill", "iron interstitial load failed"}));
  EXPECT_FALSE(ads.ironSource().isRewardedVideoAvailable());
  EXPECT_FALSE(ads.vendor().isReady());
}

TEST_F(AdNetworksTest, SelfLoadingVideosFollowTheirFillSetting) {
  ads.setFill(AdNetwork::IronSource, AdKind::RewardedVideo, false);
  startIronSource();
  frames(2);
  EXPECT_FALSE(ads.ironSource().isRewardedVideoAvailable());
  ads.setFill(AdNetwork::IronSource, AdKind::RewardedVideo, true);
  // Turning the fill on takes a frame to bring a video, since it still has to load. Turning it off
  // below takes effect at once, even for a video that is ready.
  frame();
  EXPECT_TRUE(ads.ironSource().isRewardedVideoAvailable());
  ads.setFill(AdNetwork::IronSource, AdKind::RewardedVideo, false);
  EXPECT_FALSE(ads.ironSource().isRewardedVideoAvailable());
}

TEST_F(AdNetworksTest, IronSourceLoadsNothingWithAMalformedKey) {
  // init gives no sign of refusing the key; it shows only in that no video ever becomes available,
  // although the fill is on.
  ads.ironSource().init("NOT-A-KEY", IronSourceAdUnit::RewardedVideo);
  frames(2);
  EXPECT_FALSE(ads.ironSource().isRewardedVideoAvailable());
}

TEST_F(AdNetworksTest, TheVendorOnAnUnsupportedDeviceFailsEveryShow) {
  ads.setVendorSupported(false);
  EXPECT_FALSE(ads.vendor().isSupported());
  ads.vendor().initialize("1234567");
  frame();
  EXPECT_FALSE(ads.vendor().isReady());
  std::vector<VendorShowResult> results;
  ads.vendor().show("rewardedVideo", vendorResultInto(results));
  EXPECT_TRUE(results.empty()) << "never inside the call";
  // The failure comes through the callback in the next frame, just as a real result would, and no
  // ad was put on the screen for it.
  frame();
  EXPECT_EQ(results, std::vector<VendorShowResult>{VendorShowResult::Failed});
  EXPECT_FALSE(ads.showing());
}

// ---------------------------------------------------------------- showing and ending

struct VideoEnding {
  const char* name;
  AdNetwork network;
  AdEnding ending;
  // The exact events, in order, that the frame after the ending delivers.
  Events afterEnd;
};

std::ostream& operator<<(std::ostream& out, const VideoEnding& c) {
  return out << c.name;
}

// The fixture is already a Test, so the parameter is added through WithParamInterface.
class VideoEndings : public AdNetworksTest, public ::testing::WithParamInterface<VideoEnding> {};

TEST_P(VideoEndings, ReportTheRewardOnlyForAVideoWatchedToTheEnd) {
  const VideoEnding& c = GetParam();
  recordEverything();
  startIronSource();
  ads.admob().rewardedVideo().load(AdRequest{}, "video unit");
  frame();
  // Drops the loading events, so that only those of the show are left to compare.
  takeEvents();
  if (c.network == AdNetwork::AdMob) {
    ads.admob().rewardedVideo().show();
  } else {
    ads.ironSource().showRewardedVideo();
  }
  ASSERT_EQ(ads.showing(), (AdShowing{c.network, AdKind::RewardedVideo}));
  frame();
  takeEvents();  // opening and started
  // Ending takes the ad off the screen at once, but its events wait for the next frame. Finishing
  // gives the reward before the close event; closing early gives the close event alone, and a
  // failed ironSource show gives only the failure.
  EXPECT_TRUE(ads.end(c.ending));
  EXPECT_FALSE(ads.showing());
  EXPECT_TRUE(takeEvents().empty()) << "never inside the call";
  frame();
  Events arrived = takeEvents();
  // ironSource's next video loads by itself afterwards.
  std::erase(arrived, "iron video available yes");
  EXPECT_EQ(arrived, c.afterEnd);
}

INSTANTIATE_TEST_SUITE_P(
    AdNetworks, VideoEndings,
    ::testing::Values(
        VideoEnding{"admob_finish",
                    AdNetwork::AdMob,
                    AdEnding::Finish,
                    {"admob video rewarded", "admob video closed"}},
        VideoEnding{"admob_close", AdNetwork::AdMob, AdEnding::Close, {"admob video closed"}},
        VideoEnding{"iron_finish",
                    AdNetwork::IronSource,
                    AdEnding::Finish,
                    {"iron video ended", "iron video rewarded", "iron video closed"}},
        VideoEnding{"iron_close", AdNetwork::IronSource, AdEnding::Close, {"iron video closed"}},
        VideoEnding{
            "iron_fail", AdNetwork::IronSource, AdEnding::Fail, {"iron video show failed"}}),
    test::CaseName());

struct VendorEnding {
  AdEnding ending;
  VendorShowResult result;
};

TEST_F(AdNetworksTest, TheVendorReportsFinishedSkippedOrFailed) {
  // Closing and skipping are the same to the vendor: both come back as Skipped, and only Finish
  // gives Finished.
  const VendorEnding cases[] = {{AdEnding::Finish, VendorShowResult::Finished},
                                {AdEnding::Close, VendorShowResult::Skipped},
                                {AdEnding::Skip, VendorShowResult::Skipped},
                                {AdEnding::Fail, VendorShowResult::Failed}};
  ads.vendor().initialize("1234567");
  for (const VendorEnding& c : cases) {
    frame();  // the placement loads again after every show
    // Fresh for each case, and still alive when the frame below delivers the result into it.
    std::vector<VendorShowResult> results;
    ads.vendor().show("rewardedVideo", vendorResultInto(results));
    ASSERT_EQ(ads.showing(), (AdShowing{AdNetwork::Vendor, AdKind::RewardedVideo}));
    ads.end(c.ending);
    frame();
    EXPECT_EQ(results, std::vector<VendorShowResult>{c.result});
  }
}

TEST_F(AdNetworksTest, OneAdAtATimeAndEndingNothingChangesNothing) {
  // With nothing on the screen there is nothing to end, and the call says so by returning false.
  EXPECT_FALSE(ads.finish());
  startIronSource();
  ads.vendor().initialize("1234567");
  frame();
  ads.ironSource().showInterstitial();  // nothing loaded: refused
  EXPECT_FALSE(ads.showing());
  ads.ironSource().loadInterstitial();
  frame();
  ads.ironSource().showInterstitial();
  std::vector<VendorShowResult> results;
  // The vendor has an ad ready but the screen is taken. The show is refused with a Failed result a
  // frame later, and the interstitial stays up.
  ads.vendor().show(vendorResultInto(results));
  EXPECT_EQ(ads.showing(), (AdShowing{AdNetwork::IronSource, AdKind::Interstitial}));
  frame();
  EXPECT_EQ(results, std::vector<VendorShowResult>{VendorShowResult::Failed});
  EXPECT_TRUE(ads.close());
  // The record holds just the one ad that reached the screen; neither the early ironSource call
  // nor the refused vendor show is in it.
  const std::vector<AdShowing> shown{{AdNetwork::IronSource, AdKind::Interstitial}};
  EXPECT_EQ(ads.shows(), shown);
}

// ---------------------------------------------------------------- banners

TEST_F(AdNetworksTest, TheVisibleBannerIsTheOneLoadedAndShown) {
  auto standard = ads.admob().createBanner("unit", AdSize::banner(), AdPosition::Top);
  auto medium = ads.admob().createBanner("unit", AdSize::mediumRectangle(), AdPosition::TopLeft);
  standard->load(AdRequest{});
  medium->load(AdRequest{});
  // Hidden while still loading: a banner that finishes loading must not appear on its own after
  // that.
  standard->hide();
  medium->hide();
  frame();
  EXPECT_EQ(ads.visibleBanner(), VisibleBanner::None);
  standard->show();
  EXPECT_EQ(ads.visibleBanner(), VisibleBanner::Standard);
  // With both shown, the medium one is reported. The standard one stays shown behind it and is
  // reported again once the medium one is destroyed.
  medium->show();
  EXPECT_EQ(ads.visibleBanner(), VisibleBanner::Medium);
  medium->destroy();
  EXPECT_EQ(ads.visibleBanner(), VisibleBanner::Standard);
  // Letting go of the handle removes the banner just as destroy() does.
  standard.reset();
  EXPECT_EQ(ads.visibleBanner(), VisibleBanner::None);
}

TEST_F(AdNetworksTest, AnEmptyBannerNetworkShowsNoBanner) {
  ads.setFill(AdNetwork::AdMob, AdKind::Banner, false);
  auto standard = ads.admob().createBanner("unit", AdSize::banner(), AdPosition::Top);
  standard->load(AdRequest{});
  // Asking for the banner is not enough; without a fill there is nothing loaded to show.
  standard->show();
  frames(2);
  EXPECT_EQ(ads.visibleBanner(), VisibleBanner::None);
}

// ---------------------------------------------------------------- lifetimes

TEST_F(AdNetworksTest, AHandlerGoesWithItsSubscription) {
  int calls = 0;
  auto interstitial = ads.admob().createInterstitial("unit");
  AdSubscription subscription = interstitial->Loaded.subscribe([&] { ++calls; });
  interstitial->load(AdRequest{});
  // Dropped between the request and its answer: the load still completes in the next frame, but
  // the handler must not run.
  subscription.reset();
  frame();
  EXPECT_EQ(calls, 0);
}

TEST_F(AdNetworksTest, AnInterstitialMayBeLetGoInsideItsOwnCloseEvent) {
  auto interstitial = ads.admob().createInterstitial("unit");
  // The handler destroys the ad that is raising the event, then releases its own subscription
  // while it is still running. Delivery must therefore not touch the ad or the handler afterwards.
  // Capturing closed by reference works because the event can come only in a later frame, when the
  // variable has its value.
  AdSubscription closed = interstitial->Closed.subscribe([&] {
    interstitial->destroy();
    interstitial.reset();
    closed.reset();
  });
  interstitial->load(AdRequest{});
  frame();
  interstitial->show();
  frame();
  ads.close();
  frame();
  EXPECT_EQ(interstitial, nullptr);
}

TEST_F(AdNetworksTest, ADestroyedInterstitialRaisesNothingMore) {
  auto interstitial = ads.admob().createInterstitial("unit");
  int closes = 0;
  AdSubscription closed = interstitial->Closed.subscribe([&] { ++closes; });
  interstitial->load(AdRequest{});
  frame();
  interstitial->show();
  // Destroyed while it is on the screen. Ending the show afterwards must not send a close event to
  // the handler, which is still subscribed.
  interstitial->destroy();
  ads.finish();
  frames(2);
  EXPECT_EQ(closes, 0);
}

TEST_F(AdNetworksTest, ANewRunForgetsThePreviousRunsAdsButKeepsTheSettings) {
  ads.setFill(AdNetwork::AdMob, AdKind::Interstitial, false);
  startIronSource();
  ads.ironSource().loadInterstitial();
  frame();
  // The run is cut off with an ad on the screen, the state in which the most could be carried
  // over.
  ads.ironSource().showInterstitial();
  ASSERT_TRUE(ads.showing());
  newRun();
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(ads.ironSource().isInterstitialReady());
  EXPECT_FALSE(ads.ironSource().isRewardedVideoAvailable());
  // Events still waiting for a frame are dropped with the old run, so they cannot reach handlers
  // in the new one. The fill setting below belongs to the networks and survives.
  EXPECT_EQ(ads.pendingEventCount(), 0u);
  EXPECT_FALSE(ads.fill(AdNetwork::AdMob, AdKind::Interstitial));
}

TEST(AdNetworkSystem, AWorldWithoutNetworksGetsOnesThatNeverHaveAnAd) {
  test::WorldHarness run;
  World& world = run.makeWorld();
  AdNetworkSystem& system = world.system<AdNetworkSystem>();
  EXPECT_TRUE(system.standIn());
  AdNetworks& networks = system.networks();
  EXPECT_FALSE(networks.vendor().isSupported());
  auto interstitial = networks.admob().createInterstitial("unit");
  interstitial->load(AdRequest{});
  // One frame would be enough for a simulated load to complete; after two the ad is still missing.
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_FALSE(interstitial->isLoaded());
}

}  // namespace
}  // namespace cc
