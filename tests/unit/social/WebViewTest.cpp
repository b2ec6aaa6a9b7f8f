// The web-view controller: the back key's three states, the pages' messages
// and the Android side's failures.

#include "social/WebViewController.h"
#include "tests/unit/social/SocialGame.h"

namespace cc::socialtest {
namespace {

// Sends back-key presses and page messages through WebViewController and checks its two flags,
// showWebView and showExitView, against the page really on screen. A press goes to the open page
// first and reaches the controller only if no page takes it. Pages answer by messages that arrive
// a moment later, so the cases advance the time before reading the flags. Failures on the Android
// side are switched on and off by method name.
class WebView : public SocialGame {
 protected:
  WebViewController& controller() { return *WebViewController::instance.get(); }
  OutsideScreen screen() { return clients().outside().screen(); }
  // The back key as the player presses it: the page showing takes it first.
  void pressBack() {
    if (!clients().pressBack()) controller().BackPressedAction();
    // Gives the message from a closing page time to reach the controller, so that the flags match
    // the screen before the next check.
    advance(0.1);
  }
};

TEST_F(WebView, StartingSetsTheToastObject) {
  launchIntoMenu();
  EXPECT_EQ(callsOf("SetToastObj").size(), 1u);
  EXPECT_TRUE(clients().webView().toastObjectSet());
}

TEST_F(WebView, TheBackKeyOpensClosesAndOpensTheExitPageAgain) {
  launchIntoMenu();
  manager().ExitLink = "https://coasterconductor.example/exit.html";
  std::vector<OutsideScreen> seen;
  // Presses alternate: the first opens the exit page, the second closes it and the third opens it
  // again, which is only possible if closing cleared the flag.
  for (int i = 0; i < 3; ++i) {
    pressBack();
    seen.push_back(screen());
  }
  EXPECT_EQ(seen, (std::vector<OutsideScreen>{OutsideScreen::WebViewPage, OutsideScreen::None,
                                              OutsideScreen::WebViewPage}));
  EXPECT_TRUE(controller().showExitView);
  // The first of the recorded calls, with the link and then the application id as its arguments.
  EXPECT_EQ(callsOf("showExitView").front(),
            (std::vector<std::string>{manager().ExitLink, "com.coasterconductor.game"}));
}

TEST_F(WebView, TheBackKeyClosesTheMoreGamesPageBeforeAnyExitPage) {
  launchIntoMenu();
  controller().ShowMoreGames();
  ASSERT_EQ(clients().webView().page(), WebViewActivity::Page::MoreGames);
  // One press closes the page and does nothing more: both flags are clear, and no exit page opens
  // in its place.
  pressBack();
  EXPECT_EQ(screen(), OutsideScreen::None);
  EXPECT_FALSE(controller().showWebView);
  EXPECT_FALSE(controller().showExitView);
}

TEST_F(WebView, APageClosedByItsOwnButtonClearsBothFlags) {
  launchIntoMenu();
  pressBack();
  // Closes the page from inside instead of with the back key, so the controller learns of it only
  // through the page's message.
  ASSERT_TRUE(clients().webView().pressPageAction("Close"));
  advance(0.1);
  EXPECT_TRUE(logged("----------vexelhidewebview---"));
  EXPECT_FALSE(controller().showExitView);
  // A further press opens the exit page again, so the controller no longer counts the closed page
  // as open.
  pressBack();
  EXPECT_EQ(clients().webView().page(), WebViewActivity::Page::Exit);
}

TEST_F(WebView, TheExitButtonQuits) {
  launchIntoMenu();
  pressBack();
  ASSERT_TRUE(clients().webView().pressPageAction("Exit"));
  advance(0.1);
  EXPECT_TRUE(logged("----------ExitApp---"));
  // Quitting is only a request noted by the world, so the test can go on and read it.
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(WebView, AFailedExitPageLeavesTheFlagClearSoTheNextKeyTriesAgain) {
  launchIntoMenu();
  // The call to open the page now fails. If the flag were set all the same, the controller would
  // believe in a page that isn't there.
  clients().simulatedAndroid().failFromNow("showExitView");
  pressBack();
  EXPECT_FALSE(controller().showExitView);
  EXPECT_EQ(screen(), OutsideScreen::None);
  // With the failure lifted, the very next press opens the page, without a new launch.
  clients().simulatedAndroid().stopFailing("showExitView");
  pressBack();
  EXPECT_TRUE(controller().showExitView);
}

struct LinkCase {
  const char* fromThePage;
  bool opened;
};

class OpenLinks : public WebView, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(OpenLinks, OpenTheStorePageOfAnApplicationIdOnly) {
  const LinkCase& c = GetParam();
  launchIntoMenu();
  // A refused link must leave the number of opened addresses as it was, and an accepted one adds
  // exactly one.
  const size_t before = services().openedUrls().size();
  controller().OpenLink(c.fromThePage);
  // Stops the test on a wrong count, so that back() below reads the address opened by this call
  // and not an older one.
  ASSERT_EQ(services().openedUrls().size(), before + (c.opened ? 1 : 0));
  if (c.opened) {
    EXPECT_EQ(services().openedUrls().back(), std::string("market://details?id=") + c.fromThePage);
  }
}

// The accepted ids have at least two parts joined by single dots and made of letters, digits or
// underscores. The refused ones are empty, have no dot, hold an empty part, start a part with a
// digit, or carry an & or a line break.
INSTANTIATE_TEST_SUITE_P(
    WebViewController, OpenLinks,
    ::testing::Values(LinkCase{"com.vantel.skytrambuilder", true}, LinkCase{"com.a_b.C9", true},
                      LinkCase{"", false}, LinkCase{"skytram", false},
                      LinkCase{"com.vantel.x&referrer=evil", false}, LinkCase{"com..vantel", false},
                      LinkCase{"com.9lives", false}, LinkCase{"com.vantel.x\nquit", false}));

TEST_F(WebView, ToastsAndThePagesAddressesGoToTheActivity) {
  launchIntoMenu();
  manager().MgLink = "https://coasterconductor.example/more.html";
  manager().ExitLink = "https://coasterconductor.example/exit.html";
  // Both links are set before this call, which passes their current values on to be preloaded.
  controller().LoadDummyUrls();
  EXPECT_EQ(clients().webView().preloadedExitAddress(), manager().ExitLink);
  EXPECT_EQ(clients().webView().preloadedMoreGamesAddress(), manager().MgLink);
  manager().ShowToast("50 coins added");
  EXPECT_TRUE(logged("----------- callToShowToastMsg"));
  EXPECT_EQ(callsOf("ShowToastMessage"),
            (std::vector<std::vector<std::string>>{{"50 coins added"}}));
  // The toast passes through the activity's call and ends up as the latest entry among the
  // platform services' calls.
  EXPECT_EQ(services().calls().back(), "toast 50 coins added");
}

}  // namespace
}  // namespace cc::socialtest
