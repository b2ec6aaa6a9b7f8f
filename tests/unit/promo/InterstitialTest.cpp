// Interstitials: the page switches, the least delay between two, the
// rotation over the networks and the adapter's fall-backs.

#include <optional>

#include "tests/support/CaseName.h"
#include "tests/unit/promo/FrameworkFixture.h"

namespace cc::promotest {
namespace {

using Interstitials = FrameworkGame;

struct PageCase {
  PageType page;
  // True when RunActions should schedule a ShowAd for the page; no ad has to be on the screen yet.
  bool showsAnInterstitial;
};

TEST_F(Interstitials, BuiltInSwitchesShowThemAfterLevelCompleteAndFailedOnly) {
  const PageCase cases[] = {
      {PageType::LC, true},       {PageType::LF, true},     {PageType::LvlSelectionNew, false},
      {PageType::Upgrade, false}, {PageType::PreLF, false}, {PageType::Menu, false},
      {PageType::InGame, false}};
  launchIntoMenu();
  for (const PageCase& c : cases) {
    // An earlier page's pending ShowAd would count for this one: without the cancel, the call left
    // by LF would make LvlSelectionNew look switched on.
    manager().cancelInvoke("ShowAd");
    manager().RunActions(c.page, 3, 0);
    EXPECT_EQ(manager().isInvoking("ShowAd"), c.showsAnInterstitial) << pageTypeName(c.page);
  }
}

TEST_F(Interstitials, InGameRequestsOneAhead) {
  launchIntoMenu();
  const long before = count("-------Gameconcontroller RequestAd");
  manager().RunActions(PageType::InGame, 2, 0);
  EXPECT_EQ(count("-------Gameconcontroller RequestAd"), before + 1);
  EXPECT_TRUE(logged("----- RunActions pageType=InGame"));
}

// The built-in delay is 90 s, so the attempt 30 s after the first is refused. A refused attempt
// leaves the rotation alone: the index goes from 0 to 1 with the first ad and is still 1 after the
// second call.
TEST_F(Interstitials, TwoAttemptsThirtySecondsApartShowOnceAndMoveTheRotationOnce) {
  launchIntoMenu();
  manager().RequestAd();
  frame();
  manager().ShowAd();
  EXPECT_EQ(ads().showing(), (AdShowing{AdNetwork::IronSource, AdKind::Interstitial}));
  EXPECT_EQ(manager().AdIndexAtRAdsList, 1);
  endAd(AdEnding::Close);
  advance(30.0);
  manager().ShowAd();
  EXPECT_FALSE(ads().showing());
  EXPECT_EQ(manager().AdIndexAtRAdsList, 1);
  const auto found = errors();
  EXPECT_NE(std::find(found.begin(), found.end(), "------- Wait for addelay or Ads Not Activated"),
            found.end());
}

// The built-in list {1, 2, 3} stands for IronSource, AdMob and the vendor, so the fourth attempt
// wraps round to the first slot.
TEST_F(Interstitials, SuccessiveAttemptsGoRoundTheNetworks) {
  launchIntoMenu();
  std::vector<AdNetwork> shown;
  for (int i = 0; i < 4; ++i) {
    // Called directly, because RequestAd puts the load off while the delay runs; the frame after
    // it lets the ad arrive before ShowAd.
    manager().RequestAdWithDelay();
    frame();
    manager().ShowAd();
    ASSERT_TRUE(ads().showing()) << "attempt " << i;
    shown.push_back(ads().showing()->network);
    endAd(AdEnding::Finish);
    // One second past the 90 s delay, or the next ShowAd would be refused.
    advance(91.0);
  }
  EXPECT_EQ(shown, (std::vector<AdNetwork>{AdNetwork::IronSource, AdNetwork::AdMob,
                                           AdNetwork::Vendor, AdNetwork::IronSource}));
}

TEST_F(Interstitials, AdMobFirstInTheListIsNeverAskedAheadButStillShown) {
  launchIntoMenu();
  manager().RotationAdsList = {2, 0, 0};
  manager().SetInitialAdIndex();
  manager().RequestAd();
  frame();
  EXPECT_FALSE(logged("----------  Admob RequestInterstitial Ad 11111111"));
  manager().ShowAd();
  EXPECT_TRUE(logged("----- Show Admobe Interstitial Ad"));
  // The zeros name no network, so after the show the index is at 0, the one usable slot.
  EXPECT_EQ(manager().AdIndexAtRAdsList, 0);
}

TEST_F(Interstitials, AnEmptySlotIsNotActivatedButStillCounts) {
  launchIntoMenu();
  manager().RotationAdsList = {0, 0, 0};
  manager().SetInitialAdIndex();
  manager().ShowAd();
  const auto found = errors();
  EXPECT_NE(std::find(found.begin(), found.end(), "----------- Ads Not Activated"), found.end());
  // Nothing was shown, yet the attempt stamps the clock, so the delay starts over as it does after
  // a real ad.
  EXPECT_DOUBLE_EQ(manager().LastAdShownTime, world().time().time());
}

TEST_F(Interstitials, OfflineNothingIsRequestedAhead) {
  launchIntoMenu();
  services().setReachability(Reachability::NotReachable);
  const long before = count("-------Gameconcontroller RequestAd");
  manager().RequestAd();
  EXPECT_EQ(count("-------Gameconcontroller RequestAd"), before + 1);
  EXPECT_FALSE(manager().isInvoking("RequestAdWithDelay"));
  EXPECT_FALSE(logged("----------  Admob RequestInterstitial Ad 11111111"));
}

// ShowAd stamps the time and moves the rotation from slot 0 to slot 1. The request made in the
// same instant has 90 s left and is put off by 45: nothing at 44 s, loaded by 45.5 s.
TEST_F(Interstitials, ARequestInsideTheDelayWaitsHalfOfWhatIsLeft) {
  launchIntoMenu();
  manager().ShowAd();  // counts as an attempt, shown or not
  manager().RequestAd();
  EXPECT_TRUE(manager().isInvoking("RequestAdWithDelay"));
  advance(44.0);
  EXPECT_FALSE(logged("----------  Admob RequestInterstitial Ad 11111111"));
  advance(1.5);  // half of the 90 s: AdMob, next in the rotation, loads
  EXPECT_TRUE(logged("----------  Admob RequestInterstitial Ad 11111111"));
}

TEST_F(Interstitials, AdMobIsLoadedOnceUntilItsAdCloses) {
  launchIntoMenu();
  // No frame runs between the two requests: what the first one sets up is enough to turn the
  // second away.
  adapter().RequestAdmobInterstitial();
  adapter().RequestAdmobInterstitial();
  EXPECT_EQ(count("------ Admob Ad Ready Already(interstitial) so returning"), 1);
  frame();
  adapter().ShowAdmobInterstitial();
  endAd(AdEnding::Close);
  EXPECT_FALSE(adapter().AdmobInterstitial) << "a fresh one loads next time";
}

// Which network an adapter show operation ends on, by what is loaded.
struct FallBackCase {
  const char* name;
  void (AdController::*show)();
  bool admobLoaded;
  bool ironSourceReady;
  // Copied to IsEnableVexelInterstital; unlike the other two it is a switch on the adapter, not a
  // fill of a simulated network.
  bool vendorAllowed;
  std::optional<AdNetwork> shows;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const FallBackCase& c) {
  return out << c.name;
}

// FrameworkGame already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InterstitialFallBacks : public FrameworkGame,
                              public ::testing::WithParamInterface<FallBackCase> {};

TEST_P(InterstitialFallBacks, ShowWhateverAnyNetworkHas) {
  const FallBackCase& c = GetParam();
  // Set before the launch, because the networks' first loads run during it and an ad loaded there
  // could still be ready afterwards.
  ads().setFill(AdNetwork::AdMob, AdKind::Interstitial, c.admobLoaded);
  ads().setFill(AdNetwork::IronSource, AdKind::Interstitial, c.ironSourceReady);
  launchIntoMenu();
  adapter().RequestAdmobInterstitial();
  adapter().LoadIronSourceInterstitial();
  adapter().IsEnableVexelInterstital = c.vendorAllowed;
  frame();
  (adapter().*c.show)();
  if (c.shows) {
    ASSERT_TRUE(ads().showing());
    EXPECT_EQ(ads().showing()->network, *c.shows);
  } else {
    EXPECT_FALSE(ads().showing());
  }
}

// AdMob falls back to IronSource, then the vendor; IronSource falls back to AdMob, then the
// vendor. The switch governs only the vendor's place as a fall-back: vendor_alone has it off with
// both others loaded, and ShowVexelAd shows the vendor's ad all the same.
INSTANTIATE_TEST_SUITE_P(
    AdController, InterstitialFallBacks,
    ::testing::Values(FallBackCase{"admob_has_one", &AdController::ShowAdmobInterstitial, true,
                                   true, true, AdNetwork::AdMob},
                      FallBackCase{"admob_to_ironsource", &AdController::ShowAdmobInterstitial,
                                   false, true, true, AdNetwork::IronSource},
                      FallBackCase{"admob_to_vendor", &AdController::ShowAdmobInterstitial, false,
                                   false, true, AdNetwork::Vendor},
                      FallBackCase{"admob_nothing", &AdController::ShowAdmobInterstitial, false,
                                   false, false, std::nullopt},
                      FallBackCase{"ironsource_has_one", &AdController::ShowIronSourceInterstitial,
                                   true, true, true, AdNetwork::IronSource},
                      FallBackCase{"ironsource_to_admob", &AdController::ShowIronSourceInterstitial,
                                   true, false, true, AdNetwork::AdMob},
                      FallBackCase{"ironsource_to_vendor",
                                   &AdController::ShowIronSourceInterstitial, false, false, true,
                                   AdNetwork::Vendor},
                      FallBackCase{"vendor_alone", &AdController::ShowVexelAd, true, true, false,
                                   AdNetwork::Vendor}),
    test::CaseName());

TEST_F(Interstitials, IronSourceFirstWithNothingAnywhereOnlyLogs) {
  ads().setAllEmpty();
  launchIntoMenu();
  // With both other networks empty the vendor would be the last resort, as in
  // ironsource_to_vendor, so its switch goes off too.
  adapter().IsEnableVexelInterstital = false;
  adapter().ShowIronSourceInterstitial();
  EXPECT_TRUE(logged("------- Interstital ads not ready to display"));
  EXPECT_FALSE(ads().showing());
}

// The AdMob ad is requested first so that the failure has something to fall back on. The failure
// also clears IsVexelAdRequested, and the replacement is up by the time endAd returns.
TEST_F(Interstitials, AFailedVendorAdFallsBackToAdMob) {
  launchIntoMenu();
  adapter().RequestAdmobInterstitial();
  adapter().ShowVexelAd();
  ASSERT_EQ(ads().showing(), (AdShowing{AdNetwork::Vendor, AdKind::Interstitial}));
  endAd(AdEnding::Fail);
  EXPECT_FALSE(adapter().IsVexelAdRequested);
  EXPECT_EQ(ads().showing(), (AdShowing{AdNetwork::AdMob, AdKind::Interstitial}));
}

}  // namespace
}  // namespace cc::promotest
