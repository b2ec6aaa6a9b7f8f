// The rating and sharing offer after a level, and the banners.

#include "social/RatePage.h"
#include "social/SharePage.h"
#include "tests/unit/promo/FrameworkFixture.h"

namespace cc::promotest {
namespace {

using Pages = FrameworkGame;

TEST_F(Pages, ALevelListedForBothOffersOnlyTheRating) {
  launchIntoMenu();
  manager().RatingPopInLevels = {3};
  manager().SharingPopInLevels = {3};
  // Level 3 stands in both lists, so whichever offer the manager tests first wins, and the other
  // must not be scheduled beside it.
  manager().RunActions(PageType::LC, 3, 0);
  EXPECT_TRUE(manager().isInvoking("ShowRatePopUp"));
  EXPECT_FALSE(manager().isInvoking("ShowSharePopUp"));
  // The page opens from a delayed invoke, so it can be seen as shown only after that wait has run
  // out, here within 1.1 seconds.
  advance(1.1);
  EXPECT_TRUE(RatePage::instance.get()->isShown());
  EXPECT_FALSE(SharePage::instance.get()->isShown());
  // With the rating stored as done, the same level falls through to the sharing offer. The stored
  // value is the text "true", not a bool.
  store().setString("IsRated", "true");
  EXPECT_TRUE(manager().CheckAndDisplayPopUp(3));
  EXPECT_TRUE(manager().isInvoking("ShowSharePopUp"));
}

TEST_F(Pages, NothingIsOfferedOfflineOrForAnUnlistedLevel) {
  launchIntoMenu();
  manager().RatingPopInLevels = {3};
  EXPECT_FALSE(manager().CheckAndDisplayPopUp(4));
  // Level 3 is listed, so this refusal can come only from the network state. Carrier data then
  // counts as online just as well as any other connection would.
  services().setReachability(Reachability::NotReachable);
  EXPECT_FALSE(manager().CheckAndDisplayPopUp(3));
  services().setReachability(Reachability::ViaCarrierData);
  EXPECT_TRUE(manager().CheckAndDisplayPopUp(3));
}

TEST_F(Pages, MoreGamesSearchesThePublishersGames) {
  launchIntoMenu();
  manager().ShowMoreGames();
  EXPECT_EQ(services().openedUrls().back(), "market://search?q=pub:" + manager().PublisherName);
}

TEST_F(Pages, OneBannerShowsAtATimeTheStandardOneAfterAMoment) {
  launchIntoMenu();
  EXPECT_EQ(ads().visibleBanner(), VisibleBanner::None);
  bannerAd::instance.get()->showMediumBanner();
  EXPECT_EQ(ads().visibleBanner(), VisibleBanner::Medium);
  bannerAd::instance.get()->showBanner();
  // The medium banner goes at once but the standard one comes after a short wait, so for a moment
  // neither is visible.
  EXPECT_EQ(ads().visibleBanner(), VisibleBanner::None);
  advance(0.25);
  EXPECT_EQ(ads().visibleBanner(), VisibleBanner::Standard);
}

TEST_F(Pages, TheMediumBannerAskedForMeanwhileKeepsTheStandardOneAway) {
  launchIntoMenu();
  bannerAd::instance.get()->showBanner();
  bannerAd::instance.get()->showMediumBanner();
  // Half a second is twice the wait that brings up the standard banner in the test above, so a
  // show still pending would have appeared by now.
  advance(0.5);
  EXPECT_TRUE(ads().isBannerVisible(VisibleBanner::Medium));
  EXPECT_FALSE(ads().isBannerVisible(VisibleBanner::Standard));
}

TEST_F(Pages, WithoutBannerAdsNoBannerShows) {
  ads().setFill(AdNetwork::AdMob, AdKind::Banner, false);
  launchIntoMenu();
  bannerAd::instance.get()->showBanner();
  advance(0.5);
  EXPECT_EQ(ads().visibleBanner(), VisibleBanner::None);
}

}  // namespace
}  // namespace cc::promotest
