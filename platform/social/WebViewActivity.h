#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/social/AndroidBridge.h"

namespace cc {

class ClientEvents;
class Component;
class Log;
class OutsideUi;
class SystemServices;

// The maker's web-view activity, simulated: it shows the more-games page or
// the exit page over the game, shows toasts and shares the game's link, and
// talks back to the game's web-view object by operation name with one string
// ("OpenLink", "ExitApp", "vexelhideWebView") or with none
// ("BackPressedAction"), the way an Android plug-in sends messages to a named
// game object. Those messages arrive in a later frame.
class WebViewActivity {
 public:
  static constexpr std::string_view kClassName = "com.vantel.webviewhandler.WebViewActivity";

  enum class Page { None, MoreGames, Exit };

  // A button of the page: its label and the message it sends to the game
  // (none for a button that only closes the page).
  struct PageAction {
    std::string label;
    std::string message;
    std::string argument;
  };

  // A made-up game of the maker's, listed on the more-games page.
  struct ListedGame {
    std::string title;
    std::string applicationId;
  };

  WebViewActivity(OutsideUi& outside, ClientEvents& events, SystemServices& services, Log& log);

  // The static methods of the Java class, by name.
  NativeCallResult call(std::string_view method, const std::vector<std::string>& arguments);

  // The game's web-view object registers itself here; it is told nothing
  // once destroyed. Messages go to its operations by name.
  void setReceiver(Component& receiver);

  Page page() const { return page_; }
  // The page's address as the game handed it over.
  const std::string& pageAddress() const { return pageAddress_; }
  std::vector<PageAction> pageActions() const;
  // The player presses a button of the page; false when there is no such button.
  bool pressPageAction(std::string_view label);
  // The device's back key while the activity has it: "BackPressedAction".
  void pressBack();

  bool toastObjectSet() const { return toastObjectSet_; }
  const std::string& preloadedExitAddress() const { return preloadedExit_; }
  const std::string& preloadedMoreGamesAddress() const { return preloadedMoreGames_; }
  // The links handed to "FBShare", oldest first.
  const std::vector<std::string>& sharedLinks() const { return sharedLinks_; }

  static const std::vector<ListedGame>& listedGames();

 private:
  NativeCallResult showPage(Page page, const std::vector<std::string>& arguments);
  NativeCallResult hidePage();
  NativeCallResult shareOnFacebook(const std::string& link);
  void closePageFromItsButton();
  void send(std::string message, std::string argument, bool withArgument = true);
  void deliver(const std::string& message, const std::string& argument, bool withArgument);

  OutsideUi& outside_;
  ClientEvents& events_;
  SystemServices& services_;
  Log& log_;
  Ref<Component> receiver_;
  Page page_ = Page::None;
  std::string pageAddress_;
  std::string gameApplicationId_;
  bool toastObjectSet_ = false;
  std::string preloadedExit_;
  std::string preloadedMoreGames_;
  std::vector<std::string> sharedLinks_;
};

}  // namespace cc
