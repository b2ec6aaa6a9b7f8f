// The sharing popup, the share operation and its failure on the Android side.

#include "platform/tween/Tweens.h"
#include "social/SharePage.h"
#include "tests/unit/social/SocialGame.h"

namespace cc::socialtest {
namespace {

using Sharing = SocialGame;

// Shares through the popup or directly through the ad manager, then compares the calls recorded on
// the simulated Android side with the store and the money. The popup's button stores IsFBShared
// and hands over the link at once, and the coins follow after two seconds. page() needs a launch
// first, since the popup's instance comes with it.
SharePage& page() {
  return *SharePage::instance.get();
}

TEST_F(Sharing, SharingRecordsHandsTheLinkOverAndPaysTwoSecondsLater) {
  launchIntoMenu();
  manager().ShareCoins = 40;
  manager().ShareDesc = "Your friends will love it";
  manager().ShowSharePopUp();
  EXPECT_EQ(page().Desc.get()->text(), "Your friends will love it");
  page().ShareClick();
  EXPECT_FALSE(page().isShown());
  EXPECT_EQ(store().getString("IsFBShared"), "true");
  // The nested braces mean one call with one argument, the link.
  EXPECT_EQ(callsOf("FBShare"), (std::vector<std::vector<std::string>>{{manager().ShareUrl}}));
  advance(1.9);
  EXPECT_EQ(money(), 0);
  advance(0.2);
  EXPECT_EQ(money(), 40);
  EXPECT_FALSE(manager().CheckAndDisplayPopUp(3));
}

TEST_F(Sharing, WithoutShareCoinsTheShareIsRecordedAndNothingPaid) {
  launchIntoMenu();
  // ShareCoins is not set in this case, so the share goes through without a reward.
  manager().ShowSharePopUp();
  page().ShareClick();
  advance(3.0);
  EXPECT_EQ(store().getString("IsFBShared"), "true");
  EXPECT_EQ(money(), 0);
}

TEST_F(Sharing, ClosingLeavesTheGameUnshared) {
  launchIntoMenu();
  manager().ShowSharePopUp();
  page().Close();
  EXPECT_FALSE(store().hasKey("IsFBShared"));
  EXPECT_TRUE(callsOf("FBShare").empty());
}

TEST_F(Sharing, TheCloseButtonGrowsInTwoAndAHalfSecondsAfterThePopup) {
  launchIntoMenu();
  manager().ShowSharePopUp();
  GameObject& close = *page().CloseBtn.get();
  // At 2.4 s the 2.5 s delay is still running and the scale is 0. After 0.7 s more, 3.1 s in all,
  // the growth has ended at full size.
  advance(2.4);
  EXPECT_FLOAT_EQ(close.transform().localScale().x, 0.0f);
  advance(0.7);
  EXPECT_FLOAT_EQ(close.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(close.transform().localScale().y, 1.0f);
}

TEST_F(Sharing, AShareThatFailsOnTheAndroidSidePaysNothing) {
  launchIntoMenu();
  // Comes after the launch because the simulated Android side is reached through the current
  // world.
  clients().simulatedAndroid().failFromNow("FBShare");
  manager().FacebookShare(25);
  // Longer than the two-second wait, so a payment that was merely late would be seen.
  advance(3.0);
  EXPECT_EQ(money(), 0);
  // Must stop the test when there are no errors, as back() on an empty vector is undefined.
  ASSERT_FALSE(errors().empty());
  EXPECT_NE(errors().back().find("FBShare"), std::string::npos);
}

TEST_F(Sharing, ShareItCallsTheActivityWithTheSharingKind) {
  launchIntoMenu();
  manager().ShareIT();
  EXPECT_EQ(callsOf("shareIt"), (std::vector<std::vector<std::string>>{{"Sharing"}}));
}

}  // namespace
}  // namespace cc::socialtest
