/*
 * Carries out web-view calls named by strings and returns the page's button presses to the game as
 * named messages. A call is first checked against a table of names and argument counts; it then
 * shows or hides a page, shares a link, shows a toast or records a value. The page fields set by
 * showPage are what the title and buttons are built from whenever the panel callback runs.
 * Messages pass through send, which queues them as events, and deliver, which finds the receiver
 * and its operation when the event runs.
 */
#include "platform/social/WebViewActivity.h"

#include <array>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/services/SystemServices.h"
#include "platform/social/ClientEvents.h"
#include "platform/social/OutsideUi.h"

namespace cc {

namespace {

constexpr std::string_view kOpenLink = "OpenLink";
constexpr std::string_view kExitApp = "ExitApp";
constexpr std::string_view kHideWebView = "vexelhideWebView";
constexpr std::string_view kBackPressed = "BackPressedAction";

// The count is exact, and call relies on it before indexing its arguments.
struct MethodShape {
  std::string_view name;
  size_t arguments;
};

// The Java class's static methods and how many strings each takes.
constexpr std::array<MethodShape, 9> kMethods{{
    {"FBShare", 1},
    {"shareIt", 1},
    {"SetToastObj", 0},
    {"ShowToastMessage", 1},
    {"LoadDummyExitView", 1},
    {"LoadDummyMoreGamesView", 1},
    {"showMoreGamesView", 2},
    {"showExitView", 2},
    {"hideWebView", 0},
}};

// Matches the exact, case-sensitive name; null means the name is unknown.
const MethodShape* findMethod(std::string_view name) {
  for (const MethodShape& shape : kMethods) {
    if (shape.name == name) return &shape;
  }
  return nullptr;
}

}  // namespace

WebViewActivity::WebViewActivity(OutsideUi& outside, ClientEvents& events, SystemServices& services,
                                 Log& log)
    : outside_(outside), events_(events), services_(services), log_(log) {}

const std::vector<WebViewActivity::ListedGame>& WebViewActivity::listedGames() {
  static const std::vector<ListedGame> games{
      {"Canyon Coaster Rush", "com.vantel.canyoncoasterrush"},
      {"Sky Tram Builder", "com.vantel.skytrambuilder"},
      {"Harbour Ferry Captain", "com.vantel.harbourferrycaptain"},
  };
  return games;
}

NativeCallResult WebViewActivity::call(std::string_view method,
                                       const std::vector<std::string>& arguments) {
  const MethodShape* shape = findMethod(method);
  // This check must stay ahead of the dispatch: the branches read arguments[0] and showPage reads
  // arguments[1] without looking at the size. For example, showExitView with one string fails
  // here, because 1 differs from the table's 2.
  if (!shape || shape->arguments != arguments.size()) {
    return NativeCallResult::failure("java.lang.NoSuchMethodError: no static method " +
                                     std::string(method) + " taking " +
                                     std::to_string(arguments.size()) + " argument(s)");
  }
  if (method == "FBShare") return shareOnFacebook(arguments[0]);
  if (method == "shareIt") return NativeCallResult::success();  // the system share sheet
  if (method == "SetToastObj") {
    toastObjectSet_ = true;
    return NativeCallResult::success();
  }
  if (method == "ShowToastMessage") {
    services_.toast(arguments[0]);
    return NativeCallResult::success();
  }
  if (method == "LoadDummyExitView") {
    preloadedExit_ = arguments[0];
    return NativeCallResult::success();
  }
  if (method == "LoadDummyMoreGamesView") {
    preloadedMoreGames_ = arguments[0];
    return NativeCallResult::success();
  }
  if (method == "showMoreGamesView") return showPage(Page::MoreGames, arguments);
  if (method == "showExitView") return showPage(Page::Exit, arguments);
  // Only hideWebView is left at this point. A name added to kMethods without a branch above would
  // land here too and hide the page.
  return hidePage();
}

NativeCallResult WebViewActivity::showPage(Page page, const std::vector<std::string>& arguments) {
  // The callbacks below read these fields, so they are set before the request is handed over.
  page_ = page;
  pageAddress_ = arguments[0];
  gameApplicationId_ = arguments[1];
  ScreenRequest request;
  request.kind = OutsideScreen::WebViewPage;
  // Reads the current fields at each call instead of a snapshot. It captures this, as the other
  // callbacks do, so the activity must outlive their use.
  request.panel = [this] {
    OutsidePanel panel;
    panel.title = page_ == Page::Exit ? "Leaving so soon?" : "More games";
    panel.lines.push_back("Page: " + pageAddress_);
    for (const PageAction& action : pageActions()) {
      // The label is copied into the callback because action belongs to a temporary list that is
      // gone once the panel is built.
      panel.buttons.push_back(
          {action.label, [this, label = action.label] { pressPageAction(label); }});
    }
    return panel;
  };
  request.onClose = [this] { closePageFromItsButton(); };
  request.onBack = [this] { pressBack(); };
  outside_.showScreen(std::move(request));
  return NativeCallResult::success();
}

NativeCallResult WebViewActivity::hidePage() {
  // The game hid the page itself: no message goes back.
  page_ = Page::None;
  pageAddress_.clear();
  outside_.removeScreen(OutsideScreen::WebViewPage);
  return NativeCallResult::success();
}

NativeCallResult WebViewActivity::shareOnFacebook(const std::string& link) {
  // Recorded before the dialog is tried, so sharedLinks also holds links whose dialog was refused.
  sharedLinks_.push_back(link);
  DialogRequest request;
  request.kind = OutsideDialog::FacebookShare;
  request.title = "Share on Facebook";
  request.lines = {link};
  request.acceptLabel = "Post";
  request.cancelLabel = "Cancel";
  // The activity keeps the outcome to itself: the game hears nothing back.
  if (!outside_.openDialog(std::move(request))) {
    log_.info("web view: share sheet not shown, another dialog is in the way");
  }
  return NativeCallResult::success();
}

// A game found in listedGames gets the two others plus Close, three buttons; an id not in the list
// gets all three games plus Close, four. With no page the list is empty, without even Close.
std::vector<WebViewActivity::PageAction> WebViewActivity::pageActions() const {
  std::vector<PageAction> actions;
  if (page_ == Page::Exit) {
    actions.push_back({"Exit", std::string(kExitApp), ""});
  } else if (page_ == Page::MoreGames) {
    for (const ListedGame& game : listedGames()) {
      // The page leaves out the game it is shown in.
      if (game.applicationId == gameApplicationId_) continue;
      actions.push_back({game.title, std::string(kOpenLink), game.applicationId});
    }
  } else {
    return actions;
  }
  actions.push_back({"Close", std::string(kHideWebView), ""});
  return actions;
}

// Looks the label up among the current page's buttons, so once the page is closed it finds nothing
// and returns false.
bool WebViewActivity::pressPageAction(std::string_view label) {
  for (const PageAction& action : pageActions()) {
    if (action.label != label) continue;
    // Close changes the page state here as well as sending its message; the other buttons only
    // send and leave the page up.
    if (action.message == kHideWebView) {
      closePageFromItsButton();
    } else {
      send(action.message, action.argument);
    }
    return true;
  }
  return false;
}

// Does the same clean-up as hidePage, then tells the game, which did not start this close itself.
void WebViewActivity::closePageFromItsButton() {
  page_ = Page::None;
  pageAddress_.clear();
  outside_.removeScreen(OutsideScreen::WebViewPage);
  send(std::string(kHideWebView), "");
}

void WebViewActivity::pressBack() {
  // The page stays as it is. Passing false makes deliver hand over Value::none() rather than an
  // empty string.
  send(std::string(kBackPressed), "", false);
}

void WebViewActivity::setReceiver(Component& receiver) {
  receiver_ = &receiver;
}

void WebViewActivity::send(std::string message, std::string argument, bool withArgument) {
  // The closure owns both strings, since it runs after this call has returned.
  events_.post([this, message = std::move(message), argument = std::move(argument), withArgument] {
    deliver(message, argument, withArgument);
  });
}

void WebViewActivity::deliver(const std::string& message, const std::string& argument,
                              bool withArgument) {
  // Resolved at delivery, not when queued: a message goes to whichever receiver is set by then.
  Component* receiver = receiver_.get();
  if (!receiver) {
    log_.error("web view: no game object receives " + message);
    return;
  }
  const OpInfo* op = receiver->classInfo().op(message);
  if (!op) {
    log_.error("web view: " + receiver->className() + " has no operation " + message);
    return;
  }
  const Value value = withArgument ? Value::of(argument) : Value::none();
  if (!op->call(*receiver, value)) {
    log_.error("web view: " + receiver->className() + "." + message +
               " does not take the message's argument");
  }
}

}  // namespace cc
