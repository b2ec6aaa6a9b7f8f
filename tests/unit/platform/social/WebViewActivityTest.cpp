/*
 * Drives the web-view activity the way the game does, by static calls through the simulated
 * Android layer, and checks both directions of the traffic. A call changes the activity's page,
 * which appears as a screen on the outside layer. Page buttons and the back key send messages to
 * the receiver object, and these arrive in a later frame. A case must therefore run a frame before
 * it looks at what the listener heard.
 */
#include "platform/social/WebViewActivity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/platform/social/SocialFixture.h"

namespace cc::socialtest {
namespace {

constexpr std::string_view kActivity = WebViewActivity::kClassName;
constexpr const char* kGameId = "com.coasterconductor.game";
constexpr const char* kExitLink = "https://pages.example/exit.html";
constexpr const char* kMoreGamesLink = "https://pages.example/more.html";

// A receiver without the web-view operations.
class Mute : public Component {
  CC_COMPONENT(Mute)
};

class WebViewActivityTest : public SocialTest {
 protected:
  // Makes the fixture's listener the target of the activity's messages. The base class has already
  // built it when this body runs.
  WebViewActivityTest() { clients.webView().setReceiver(listener); }

  NativeCallResult call(std::string_view method, std::vector<std::string> arguments = {}) {
    return clients.android().callStatic(kActivity, method, arguments);
  }
  WebViewActivity& activity() { return clients.webView(); }
  // Button labels of the current page, in the order the page lists them.
  std::vector<std::string> labels() const {
    std::vector<std::string> found;
    for (const auto& action : clients.webView().pageActions()) found.push_back(action.label);
    return found;
  }
};

TEST_F(WebViewActivityTest, EveryStaticMethodDoesItsPartAndIsRecorded) {
  EXPECT_TRUE(call("SetToastObj").ok());
  EXPECT_TRUE(activity().toastObjectSet());

  EXPECT_TRUE(call("ShowToastMessage", {"Reward added"}).ok());
  EXPECT_EQ(services().calls().back(), "toast Reward added") << "the system's toast path";

  EXPECT_TRUE(call("LoadDummyExitView", {kExitLink}).ok());
  EXPECT_TRUE(call("LoadDummyMoreGamesView", {kMoreGamesLink}).ok());
  EXPECT_EQ(activity().preloadedExitAddress(), kExitLink);
  EXPECT_EQ(activity().preloadedMoreGamesAddress(), kMoreGamesLink);

  EXPECT_TRUE(call("showMoreGamesView", {kMoreGamesLink, kGameId}).ok());
  EXPECT_EQ(activity().page(), WebViewActivity::Page::MoreGames);
  EXPECT_EQ(activity().pageAddress(), kMoreGamesLink);
  EXPECT_EQ(outside.screen(), OutsideScreen::WebViewPage);

  // Shown without hiding the other page first: the activity has one page at a time, and the new
  // one takes its place.
  EXPECT_TRUE(call("showExitView", {kExitLink, kGameId}).ok());
  EXPECT_EQ(activity().page(), WebViewActivity::Page::Exit);
  EXPECT_EQ(activity().pageAddress(), kExitLink);

  EXPECT_TRUE(call("hideWebView").ok());
  EXPECT_EQ(activity().page(), WebViewActivity::Page::None);
  EXPECT_EQ(outside.screen(), OutsideScreen::None);

  EXPECT_TRUE(call("shareIt", {"Sharing"}).ok());
  EXPECT_TRUE(call("FBShare", {"https://share.example/coaster"}).ok());
  EXPECT_EQ(outside.dialog(), OutsideDialog::FacebookShare);

  const auto& calls = clients.simulatedAndroid().calls();
  // One record for each call above, in order: SetToastObj is 0, the toast 1, the two preloads 2
  // and 3, showMoreGamesView 4 and showExitView 5, up to FBShare at 8. Adding a call before
  // showExitView shifts the index checked below.
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[5].className, kActivity);
  EXPECT_EQ(calls[5].method, "showExitView");
  EXPECT_EQ(calls[5].arguments, (std::vector<std::string>{kExitLink, kGameId}));
  EXPECT_FALSE(calls[5].failed);
  // Messages take a frame to arrive, so an empty list would prove nothing if no frames had run.
  frames(2);
  EXPECT_TRUE(listener.heard.empty()) << "the game's own calls send nothing back";
}

// A call must match by class, method name and number of arguments. A wrong count gives the same
// error as an unknown method, as in Java, where the parameters are part of what is looked up.
TEST_F(WebViewActivityTest, CallsThatDoNotMatchTheJavaClassRaiseErrors) {
  struct Case {
    const char* name;
    std::string className;
    std::string method;
    std::vector<std::string> arguments;
    const char* errorStart;
  };
  const Case cases[] = {
      {"unknown class", "com.vantel.Other", "hideWebView", {}, "java.lang.ClassNotFoundException"},
      {"unknown method", std::string(kActivity), "showBanner", {}, "java.lang.NoSuchMethodError"},
      {"too few arguments",
       std::string(kActivity),
       "showExitView",
       {kExitLink},
       "java.lang.NoSuchMethodError"},
      {"too many arguments",
       std::string(kActivity),
       "hideWebView",
       {"x"},
       "java.lang.NoSuchMethodError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NativeCallResult result =
        clients.android().callStatic(c.className, c.method, c.arguments);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.starts_with(c.errorStart)) << result.error;
    // A refused call is still recorded, marked as failed, so the record shows what the game tried.
    EXPECT_TRUE(clients.simulatedAndroid().calls().back().failed);
    EXPECT_EQ(activity().page(), WebViewActivity::Page::None);
  }
}

TEST_F(WebViewActivityTest, AFailingMethodDoesNothingAndReportsAfterItsHandleIsReleased) {
  // Starts at -1, a count no call can report, so the check below fails if the probe never ran.
  int handlesDuringCall = -1;
  // The probe class accepts whatever method it is asked for and reads the handle count from inside
  // the call, the one moment when the handle should be open.
  clients.simulatedAndroid().addClass(
      "com.test.Probe", [&](std::string_view, const std::vector<std::string>&) {
        handlesDuringCall = clients.simulatedAndroid().openHandles();
        return NativeCallResult::success();
      });
  ASSERT_TRUE(clients.android().callStatic("com.test.Probe", "look", {}).ok());
  EXPECT_EQ(handlesDuringCall, 1) << "a call holds its class's handle";

  clients.simulatedAndroid().failFromNow("showExitView");
  // Two attempts, because the failure lasts until stopFailing and isn't used up by the first call.
  // The handle count must be 0 after each one; a handle kept on the error path would show here.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const NativeCallResult result = call("showExitView", {kExitLink, kGameId});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(clients.simulatedAndroid().openHandles(), 0);
    EXPECT_EQ(activity().page(), WebViewActivity::Page::None) << "a failed call has no effect";
    EXPECT_EQ(outside.screen(), OutsideScreen::None);
    EXPECT_TRUE(clients.simulatedAndroid().calls().back().failed);
  }
  EXPECT_TRUE(call("showMoreGamesView", {kMoreGamesLink, kGameId}).ok()) << "others still work";

  clients.simulatedAndroid().stopFailing("showExitView");
  EXPECT_TRUE(call("showExitView", {kExitLink, kGameId}).ok());
}

// Each case shows a page, presses one button and checks twice: at once for the page, and a frame
// later for the message. Close hides the page by itself, while Exit and a listed game leave it up
// for the game to act on.
TEST_F(WebViewActivityTest, ThePagesButtonsMessageTheGameInALaterFrame) {
  struct Case {
    const char* name;
    const char* show;
    const char* link;
    const char* button;
    std::vector<std::string> heard;
    WebViewActivity::Page pageAfter;
  };
  const Case cases[] = {
      {"exit page, Exit",
       "showExitView",
       kExitLink,
       "Exit",
       {"ExitApp "},
       WebViewActivity::Page::Exit},
      {"exit page, Close",
       "showExitView",
       kExitLink,
       "Close",
       {"vexelhideWebView "},
       WebViewActivity::Page::None},
      {"more games, a game",
       "showMoreGamesView",
       kMoreGamesLink,
       "Sky Tram Builder",
       {"OpenLink com.vantel.skytrambuilder"},
       WebViewActivity::Page::MoreGames},
      {"more games, Close",
       "showMoreGamesView",
       kMoreGamesLink,
       "Close",
       {"vexelhideWebView "},
       WebViewActivity::Page::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.heard.clear();
    ASSERT_TRUE(call(c.show, {c.link, kGameId}).ok());
    ASSERT_TRUE(activity().pressPageAction(c.button));
    EXPECT_EQ(activity().page(), c.pageAfter);
    EXPECT_TRUE(listener.heard.empty()) << "not inside the press";
    frames(1);
    EXPECT_EQ(listener.heard, c.heard);
    // Exit and the game button leave their page showing, so it is hidden here before the next
    // case. After a Close there is nothing left to hide.
    call("hideWebView");
  }
  EXPECT_FALSE(activity().pressPageAction("Exit")) << "no page, no buttons";
}

TEST_F(WebViewActivityTest, TheMoreGamesPageLeavesOutTheGameItIsShownIn) {
  // Poses as the first listed game, so that game's entry must be missing from the page.
  const std::string ownId = WebViewActivity::listedGames()[0].applicationId;
  ASSERT_TRUE(call("showMoreGamesView", {kMoreGamesLink, ownId}).ok());
  const std::vector<std::string> shown = labels();
  // One entry is left out and Close is added, so the count equals that of the full list.
  EXPECT_EQ(shown.size(), WebViewActivity::listedGames().size());  // the others and Close
  EXPECT_EQ(std::count(shown.begin(), shown.end(), WebViewActivity::listedGames()[0].title), 0);
  EXPECT_EQ(shown.back(), "Close");
}

TEST_F(WebViewActivityTest, ThePageIsAPanelWhoseButtonsAndBackKeyReachTheActivity) {
  ASSERT_TRUE(call("showExitView", {kExitLink, kGameId}).ok());
  const std::optional<OutsidePanel> panel = outside.screenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->lines, (std::vector<std::string>{std::string("Page: ") + kExitLink}));
  ASSERT_EQ(panel->buttons.size(), 2u);
  EXPECT_EQ(panel->buttons[0].label, "Exit");

  // The key is taken but the page stays. The game hears BackPressedAction a frame later and has to
  // hide the page itself if it wants it gone.
  EXPECT_TRUE(clients.pressBack()) << "the activity has the back key while its page shows";
  EXPECT_EQ(activity().page(), WebViewActivity::Page::Exit) << "the game decides";
  frames(1);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"BackPressedAction"}));

  listener.heard.clear();
  // Buttons are pressed by their place in the panel: 0 is Exit, 1 is Close. This goes through the
  // outside layer, not pressPageAction, and must lead to the same message.
  EXPECT_TRUE(outside.pressScreenButton(1));  // Close
  EXPECT_EQ(outside.screen(), OutsideScreen::None);
  frames(1);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"vexelhideWebView "}));
}

// Losing the receiver, or having one without the operation, must not stop the page from working:
// the press succeeds, and the failed delivery becomes an error line naming the message.
TEST_F(WebViewActivityTest, MessagesWithNowhereToGoAreErrorLines) {
  struct Case {
    const char* name;
    bool receiverGone;
    const char* errorPart;
  };
  const Case cases[] = {
      {"receiver destroyed", true, "no game object receives vexelhideWebView"},
      {"receiver without the operation", false, "Mute has no operation vexelhideWebView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = world().createObject(c.name);
    if (c.receiverGone) {
      // Replaces the fixture's listener as receiver, then destroys the object before any message
      // is sent, so the activity is left with a target that no longer exists.
      activity().setReceiver(*object.addComponent<Listener>());
      world().destroy(object);
    } else {
      activity().setReceiver(*object.addComponent<Mute>());
    }
    ASSERT_TRUE(call("showExitView", {kExitLink, kGameId}).ok());
    // Close also hides the page, so the next case starts without one.
    ASSERT_TRUE(activity().pressPageAction("Close"));
    frames(1);
    ASSERT_FALSE(errors().empty());
    // Errors pile up over the cases, so the newest line is the one compared.
    EXPECT_NE(errors().back().find(c.errorPart), std::string::npos) << errors().back();
  }
}

}  // namespace
}  // namespace cc::socialtest
