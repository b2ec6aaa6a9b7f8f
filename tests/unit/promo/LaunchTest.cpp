// The start of a launch: the welcome gift on the first one, the main menu
// once per launch, at once when the menu picture is in, else after 8 s.

#include "platform/ui/Button.h"
#include "tests/unit/promo/FrameworkFixture.h"

namespace cc::promotest {
namespace {

using Launch = FrameworkGame;

// The flag is stored as soon as the page opens, before any claim. The 20 s are well past the 8 s
// wait, so it is the open page that holds the menu back.
TEST_F(Launch, TheFirstOpensTheGiftAndTheMenuWaitsForIt) {
  launch();
  EXPECT_TRUE(logged("------Give welcome gift"));
  EXPECT_EQ(store().getString("IsGotWelcomeGift"), "true");
  EXPECT_TRUE(WelcomeGiftPage::instance.get()->isShown());
  EXPECT_FALSE(manager().Loading.get()->activeSelf());
  manager().menuAdImg = "menu_ad";  // even with the picture in
  advance(20.0);
  EXPECT_EQ(scene(), "Start");
  EXPECT_FALSE(logged("------OpenMenuScene"));
}

// The eight seconds run from the claim, not from the launch: claimed at 5 s, the menu is still
// closed at 12.9 s and open at 13.1 s.
TEST_F(Launch, AfterTheGiftTheMenuWaitsEightSecondsWithoutThePicture) {
  launch();
  advance(5.0);
  WelcomeGiftPage::instance.get()->claimBtnClick();
  EXPECT_TRUE(logged("------OpenMenuScene"));
  EXPECT_TRUE(manager().Loading.get()->activeSelf());
  advance(7.9);
  EXPECT_EQ(scene(), "Start");
  advance(0.2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(logged("-------- CallToOpenMenuScene IsFromXml=False"));
  EXPECT_FALSE(manager().Loading.get()->activeSelf()) << "the menu's arrival hides it";
}

TEST_F(Launch, AfterTheGiftTheMenuOpensAtOnceWhenThePictureIsIn) {
  launch();
  manager().menuAdImg = "menu_ad";
  // Closing the page unclaimed also starts the way to the menu.
  WelcomeGiftPage::instance.get()->Close();
  advance(0.1);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(Launch, ALaterLaunchOpensTheMenuWhenThePictureArrivesAndOnlyOnce) {
  launchAgain();
  EXPECT_FALSE(logged("------Give welcome gift"));
  EXPECT_FALSE(WelcomeGiftPage::instance.get()->isShown());
  advance(3.0);
  manager().menuAdImg = "menu_ad";
  // Plays the part of the picture's arrival; the true comes back in the log as IsFromXml=True.
  manager().startOpenMenuScene(0.0f, true);
  advance(0.1);
  EXPECT_EQ(scene(), "Menu");
  advance(10.0);  // the 8-second request finds the menu open
  EXPECT_EQ(count("-------- CallToOpenMenuScene IsFromXml=True"), 1);
  EXPECT_FALSE(logged("-------- CallToOpenMenuScene IsFromXml=False"));
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(Launch, CountsLaunchesAndKeepsTheCountBeforeThisOne) {
  launch();
  EXPECT_EQ(manager().SessionCount, 0);
  launchAgain();
  launchAgain();
  // Three launches: the third finds 2 in the store, keeps it in the manager and leaves 3 behind.
  EXPECT_EQ(manager().SessionCount, 2);
  EXPECT_EQ(store().getInt("SessionCount"), 3);
  EXPECT_EQ(manager().gameObject().name(), "AdManager");
}

TEST_F(Launch, TheGiftIsClaimedOnceHoweverOftenThePlayerPresses) {
  launch();
  Button& claim = *WelcomeGiftPage::instance.get()->ClaimBtn.get();
  EXPECT_TRUE(claim.click());
  EXPECT_FALSE(claim.click()) << "the claim button turns off";
  // Goes round the button, which is already off: the page has to refuse a second claim itself, or
  // the total would be 1000.
  WelcomeGiftPage::instance.get()->claimBtnClick();
  EXPECT_EQ(money(), kGift);
  EXPECT_FALSE(WelcomeGiftPage::instance.get()->isShown());
}

TEST_F(Launch, AGameClosedOnTheGiftPageNeitherOffersNorPaysItAgain) {
  launch();
  // Not launchAgain, which would set IsGotWelcomeGift itself; here the flag has to come from the
  // first launch.
  launch();
  EXPECT_FALSE(WelcomeGiftPage::instance.get()->isShown());
  EXPECT_EQ(count("------Give welcome gift"), 1);
  EXPECT_EQ(money(), 0);
}

TEST_F(Launch, TheFrameworkStaysAcrossSceneLoadsAndBuildsWithoutErrors) {
  launchIntoMenu();
  world().loadScene("Elsewhere");
  frame();
  EXPECT_EQ(scene(), "Elsewhere");
  EXPECT_TRUE(AdManager::instance);
  EXPECT_TRUE(AdController::instance);
  EXPECT_TRUE(bannerAd::instance);
  EXPECT_TRUE(CallbacksController::instance);
  EXPECT_TRUE(CoinsAddedPopUp::instance);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(unexpectedErrors().empty()) << unexpectedErrors().front();
}

}  // namespace
}  // namespace cc::promotest
