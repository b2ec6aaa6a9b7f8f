/*
 * Turns the game's requests into static calls on the Android activity, all of them through
 * callActivity, and takes the activity's messages back as named operations. Two flags, showWebView
 * and showExitView, carry the state between the two directions: BackPressedAction reads them to
 * choose between hiding a page and opening one, and vexelhideWebView resets them. awake registers
 * the receiver before start makes the first call to the activity.
 */
#include "social/WebViewController.h"

#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/social/SocialClients.h"
#include "platform/social/WebViewActivity.h"
#include "promo/AdManager.h"

namespace cc {

namespace {

constexpr const char* kStorePage = "market://details?id=";
constexpr size_t kLongestApplicationId = 255;

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// An Android application id: dot-separated names of letters, digits and
// underscores, each starting with a letter, at least two of them. Anything
// else from a web page is not made into a store link.
bool isApplicationId(const std::string& id) {
  if (id.empty() || id.size() > kLongestApplicationId) return false;
  int names = 0;
  // True at the beginning and again after each dot, so a leading dot or two dots in a row fail the
  // letter check.
  bool atNameStart = true;
  for (char c : id) {
    if (atNameStart) {
      if (!isLetter(c)) return false;
      atNameStart = false;
      ++names;
    } else if (c == '.') {
      atNameStart = true;
    } else if (!isLetter(c) && !isDigit(c) && c != '_') {
      return false;
    }
  }
  // A trailing dot leaves atNameStart set and is refused. "com.game" counts two names and passes;
  // "game" counts one and fails.
  return !atNameStart && names >= 2;
}

}  // namespace

void WebViewController::describe(ClassBuilder<WebViewController>& c) {
  c.staticField("instance", &WebViewController::instance)
      .field("showWebView", &WebViewController::showWebView)
      .field("showExitView", &WebViewController::showExitView)
      .op("SetToastObj", &WebViewController::SetToastObj)
      .op("LoadDummyUrls", &WebViewController::LoadDummyUrls)
      .op("ShowToastMsg", &WebViewController::ShowToastMsg)
      .op("ShowMoreGames", &WebViewController::ShowMoreGames)
      .op("BackPressedAction", &WebViewController::BackPressedAction)
      .op("OpenLink", &WebViewController::OpenLink)
      .op("ExitApp", &WebViewController::ExitApp)
      .op("vexelhideWebView", &WebViewController::vexelhideWebView);
}

void WebViewController::awake() {
  instance = this;
  // The activity addresses its messages to this object.
  world().system<SocialClients>().webView().setReceiver(*this);
}

void WebViewController::start() {
  SetToastObj();
}

void WebViewController::SetToastObj() {
  callActivity("SetToastObj", {});
}

void WebViewController::LoadDummyUrls() {
  // The exit page goes first; if that call fails, the more-games page is not attempted.
  if (!callActivity("LoadDummyExitView", {exitLink()})) return;
  callActivity("LoadDummyMoreGamesView", {moreGamesLink()});
}

void WebViewController::ShowToastMsg(const std::string& msg) {
  log().info("----------- callToShowToastMsg");
  callActivity("ShowToastMessage", {msg});
}

void WebViewController::ShowMoreGames() {
  showWebView = true;
  callActivity("showMoreGamesView", {moreGamesLink(), world().services().applicationId()});
}

void WebViewController::BackPressedAction() {
  // The more-games flag is tested first, so with both flags set one back key clears only
  // showWebView and the next one clears showExitView.
  if (showWebView) {
    // Returning before the flag is cleared keeps it set after a failed call, so the next back key
    // tries to hide the page again.
    if (!callActivity("hideWebView", {})) return;
    showWebView = false;
  } else if (showExitView) {
    if (!callActivity("hideWebView", {})) return;
    showExitView = false;
  } else {
    // A failed call leaves the flag clear, so the next back key tries again.
    if (!callActivity("showExitView", {exitLink(), world().services().applicationId()})) return;
    showExitView = true;
  }
}

void WebViewController::OpenLink(const std::string& str) {
  log().info("---------- OpenLink=" + str);
  // Only letters, digits, underscores and dots get past this check, so the text can't add a
  // further parameter to the store address.
  if (!isApplicationId(str)) {
    log().error("OpenLink: not an application id, no store page opened");
    return;
  }
  world().services().openUrl(kStorePage + str);
}

void WebViewController::ExitApp(const std::string& /*str*/) {
  log().info("----------ExitApp---");
  world().quit();
}

// The argument is ignored and both flags are cleared, so the next back key opens the exit page.
void WebViewController::vexelhideWebView(const std::string& /*str*/) {
  log().info("----------vexelhidewebview---");
  showWebView = false;
  showExitView = false;
}

bool WebViewController::callActivity(const char* method,
                                     const std::vector<std::string>& arguments) {
  const NativeCallResult result = world().system<SocialClients>().android().callStatic(
      WebViewActivity::kClassName, method, arguments);
  if (!result.ok()) log().error(std::string(method) + ": " + result.error);
  return result.ok();
}

std::string WebViewController::moreGamesLink() const {
  // Without an ad manager the link is an empty string, and the activity is still called with it.
  const AdManager* manager = AdManager::instance.get();
  return manager ? manager->MgLink : std::string();
}

std::string WebViewController::exitLink() const {
  const AdManager* manager = AdManager::instance.get();
  return manager ? manager->ExitLink : std::string();
}

}  // namespace cc
