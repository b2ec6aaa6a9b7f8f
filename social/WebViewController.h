#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

// The game's side of the maker's web-view activity on Android: it shows the
// more-games page and the exit page over the game, native toasts, and hands
// the activity the pages' addresses ahead of their use. The activity calls
// back into this object by operation name (a link tapped on a page, the exit
// button, the page closed by itself) and sends it the device's back key
// outside the levels. It lives for the whole run.
class WebViewController : public Component {
  CC_COMPONENT(WebViewController)
 public:
  static void describe(ClassBuilder<WebViewController>& c);

  static inline Ref<WebViewController> instance;

  bool showWebView = false;
  bool showExitView = false;

  void awake() override;
  void start() override;

  void SetToastObj();
  void LoadDummyUrls();
  void ShowToastMsg(const std::string& msg);
  void ShowMoreGames();
  // The back key: closes the page that shows, or else opens the exit page.
  void BackPressedAction();

  // Sent by the activity.
  void OpenLink(const std::string& str);
  void ExitApp(const std::string& str);
  void vexelhideWebView(const std::string& str);

 private:
  // False when the call raised an error (logged): the caller's next steps
  // don't run.
  bool callActivity(const char* method, const std::vector<std::string>& arguments);
  std::string moreGamesLink() const;
  std::string exitLink() const;
};

}  // namespace cc
