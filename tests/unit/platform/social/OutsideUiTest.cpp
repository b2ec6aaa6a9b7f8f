/*
 * Checks the layer that holds one dialog and a pile of screens over the game, and the store page
 * that is put on that pile. The cases fill requests with lambdas that note what happened, press
 * buttons or the back key, then compare the notes with what the layer says is showing. An AppStore
 * draws on the OutsideUi it is given, so opening a link through it changes that object's top
 * screen.
 */
#include "platform/social/OutsideUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/social/AppStore.h"

namespace cc {
namespace {

TEST(OutsideUiTest, NamesReadBackForScripts) {
  for (OutsideDialog dialog : {OutsideDialog::None, OutsideDialog::SignIn,
                               OutsideDialog::FacebookLogin, OutsideDialog::FacebookShare}) {
    EXPECT_EQ(dialogNamed(nameOf(dialog)), dialog);
  }
  for (OutsideScreen screen :
       {OutsideScreen::None, OutsideScreen::Leaderboard, OutsideScreen::Achievements,
        OutsideScreen::Store, OutsideScreen::WebViewPage}) {
    EXPECT_EQ(screenNamed(nameOf(screen)), screen);
  }
  EXPECT_EQ(nameOf(OutsideDialog::SignIn), "signin");
  EXPECT_EQ(nameOf(OutsideScreen::WebViewPage), "webview");
  // An unknown name gives an empty result, which differs from None, a value with a name of its
  // own. Matching is case-sensitive: "signin" is found, "SignIn" is not.
  EXPECT_FALSE(dialogNamed("SignIn"));
  EXPECT_FALSE(screenNamed("shop"));
}

TEST(OutsideUiTest, OneDialogAtATimeAndItsHandlerMayOpenTheNext) {
  OutsideUi ui;
  std::vector<std::string> heard;
  // Declared before the first request, whose handler captures it by reference. Its cancel handler
  // is left empty, so the back key must also work on a dialog with nothing to call.
  DialogRequest second{OutsideDialog::FacebookShare,       "Share", {}, "Post", "Cancel",
                       [&] { heard.push_back("posted"); }, {}};
  DialogRequest first{OutsideDialog::SignIn,
                      "Sign in",
                      {"line"},
                      "Sign in",
                      "Cancel",
                      [&] {
                        heard.push_back("signed in");
                        // This succeeds only if the first dialog is already closed when its
                        // handler runs, since an open dialog refuses another one.
                        EXPECT_TRUE(ui.openDialog(second));
                      },
                      [&] { heard.push_back("cancelled"); }};
  ASSERT_TRUE(ui.openDialog(first));
  EXPECT_FALSE(ui.openDialog(second)) << "the sign-in dialog is still up";
  const std::optional<OutsidePanel> panel = ui.dialogPanel();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->buttons.size(), 2u);
  EXPECT_EQ(panel->buttons[0].label, "Sign in");
  EXPECT_EQ(panel->buttons[1].label, "Cancel");
  ASSERT_TRUE(ui.pressDialogButton(0));
  EXPECT_EQ(ui.dialog(), OutsideDialog::FacebookShare);
  EXPECT_TRUE(ui.pressBack()) << "the back key cancels a dialog";
  EXPECT_EQ(ui.dialog(), OutsideDialog::None);
  EXPECT_FALSE(ui.accept());
  EXPECT_FALSE(ui.pressDialogButton(0));
  // Neither "posted" nor "cancelled" may appear: the refused open ran nothing, and the back key
  // closed the share dialog without accepting it.
  EXPECT_EQ(heard, (std::vector<std::string>{"signed in"}));
}

TEST(OutsideUiTest, TheStorePageLiesOverTheWebPageAndTheBackKeyClosesItFirst) {
  OutsideUi ui;
  int webPageBacks = 0;
  // This screen brings its own back handler, so the key runs the handler and the page stays up.
  // The store page above it closes on the same key.
  ui.showScreen({OutsideScreen::WebViewPage,
                 [] {
                   return OutsidePanel{"More games", {}, {}};
                 },
                 {},
                 [&] { ++webPageBacks; }});
  AppStore store(ui);
  ASSERT_TRUE(store.open("market://details?id=com.vantel.skytrambuilder"));
  EXPECT_EQ(ui.screen(), OutsideScreen::Store);
  EXPECT_TRUE(store.isShowing());
  EXPECT_EQ(ui.screenPanel()->lines.front(), "App: com.vantel.skytrambuilder");

  EXPECT_TRUE(ui.pressBack());
  EXPECT_EQ(ui.screen(), OutsideScreen::WebViewPage);
  EXPECT_FALSE(store.isShowing());
  EXPECT_EQ(webPageBacks, 0);
  EXPECT_TRUE(ui.pressBack());
  EXPECT_EQ(webPageBacks, 1) << "the page handles the key itself";
  EXPECT_EQ(ui.screen(), OutsideScreen::WebViewPage);

  ASSERT_TRUE(store.open("market://search?q=pub:Vantel"));
  // The second link replaces the store page. Had it been piled on the first, the single Close
  // below would leave Store showing instead of None.
  ASSERT_TRUE(store.open("market://search?q=pub:Vantel Games"));
  ui.removeScreen(OutsideScreen::WebViewPage);
  EXPECT_EQ(ui.screen(), OutsideScreen::Store) << "shown anew, not twice";
  ASSERT_TRUE(ui.pressScreenButton(0));  // Close
  EXPECT_EQ(ui.screen(), OutsideScreen::None);
  EXPECT_FALSE(ui.pressBack()) << "nothing outside: the key is the game's";
}

TEST(AppStoreTest, TakesDetailsAndSearchLinksOnly) {
  using Page = AppStore::Page;
  using Kind = AppStore::PageKind;
  // An empty page means the link is refused. An identifier ends at "&", so the referrer is
  // dropped; a search may hold a space but no newline. The last link uses only allowed letters,
  // but its prefix plus kMaxLinkLength of them exceeds the limit.
  const std::vector<std::pair<std::string, std::optional<Page>>> cases{
      {"market://details?id=com.coasterconductor.game",
       Page{Kind::App, "com.coasterconductor.game"}},
      {"market://details?id=com.x.y&referrer=menu", Page{Kind::App, "com.x.y"}},
      {"market://search?q=pub:Vantel Games", Page{Kind::Search, "pub:Vantel Games"}},
      {"market://details?id=", std::nullopt},
      {"market://details?id=com.x;rm -rf", std::nullopt},
      {"market://search?q=", std::nullopt},
      {"market://search?q=pub:Vantel\nforged log line", std::nullopt},
      {"market://dev?id=123", std::nullopt},
      {"https://play.example/store/apps/details?id=com.x", std::nullopt},
      {"market://details?id=" + std::string(AppStore::kMaxLinkLength, 'a'), std::nullopt},
  };
  for (const auto& [link, page] : cases) {
    SCOPED_TRACE(link.substr(0, 60));
    EXPECT_EQ(AppStore::pageFor(link), page);
    // A fresh layer for each link, so that a page left by an earlier one can't make isShowing
    // true.
    OutsideUi ui;
    AppStore store(ui);
    EXPECT_EQ(store.open(link), page.has_value());
    EXPECT_EQ(store.isShowing(), page.has_value());
  }
}

}  // namespace
}  // namespace cc
