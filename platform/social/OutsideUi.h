#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// The outside dialogs that can stand in front of the game: one at a time.
enum class OutsideDialog { None, SignIn, FacebookLogin, FacebookShare };
// The outside screens: the game-services screens, the store page and the
// web-view activity's page.
enum class OutsideScreen { None, Leaderboard, Achievements, Store, WebViewPage };

// Short names for scripts and logs: "none", "signin", "fblogin", "fbshare";
// "none", "leaderboard", "achievements", "store", "webview".
std::string_view nameOf(OutsideDialog dialog);
std::string_view nameOf(OutsideScreen screen);
std::optional<OutsideDialog> dialogNamed(std::string_view name);
std::optional<OutsideScreen> screenNamed(std::string_view name);

// A button of an outside panel, as the player sees it.
struct OutsideButton {
  std::string label;
  std::function<void()> action;
};

// What an outside dialog or screen shows: enough for the window to draw it as
// a panel and for a player to answer it.
struct OutsidePanel {
  std::string title;
  std::vector<std::string> lines;
  std::vector<OutsideButton> buttons;
};

// A dialog an outside client asks the player: two answers.
struct DialogRequest {
  OutsideDialog kind = OutsideDialog::None;
  std::string title;
  std::vector<std::string> lines;
  std::string acceptLabel;
  std::string cancelLabel;
  std::function<void()> onAccept;
  std::function<void()> onCancel;
};

// A screen an outside client shows. Its panel is asked for whenever it is
// drawn, so it follows the client's state; the back key closes it unless the
// screen handles the key itself.
struct ScreenRequest {
  OutsideScreen kind = OutsideScreen::None;
  std::function<OutsidePanel()> panel;
  std::function<void()> onClose;
  std::function<void()> onBack;  // empty: the back key closes the screen
};

// What the outside clients show in front of the game: at most one dialog, and
// a stack of screens of which the top one is in view (the store page opened
// from the more-games page lies over it). The scenario commands and the
// window's drawing are thin layers over this.
//
// Handlers run after the model has been updated, so a handler may open the
// next dialog or screen.
class OutsideUi {
 public:
  // False (and nothing shown) while another dialog is showing.
  bool openDialog(DialogRequest request);
  OutsideDialog dialog() const;
  // The showing dialog as a panel: its lines and the accept and cancel buttons.
  std::optional<OutsidePanel> dialogPanel();
  // The player's answers; false when no dialog is showing.
  bool accept();
  bool cancel();

  // Shows the screen on top; a screen of the same kind already shown is taken
  // out first (it is the same client's screen, shown anew).
  void showScreen(ScreenRequest request);
  OutsideScreen screen() const;
  bool isShowing(OutsideScreen kind) const;
  std::optional<OutsidePanel> screenPanel() const;
  // The top screen's close: false when none is showing.
  bool closeScreen();
  // The client took its screen away itself: no close handler runs.
  void removeScreen(OutsideScreen kind);

  // Presses a button of the dialog or of the top screen; false when there is
  // no such button.
  bool pressDialogButton(size_t index);
  bool pressScreenButton(size_t index);

  // The device's back key as the outside clients see it: it cancels a dialog,
  // then goes to the top screen. False when nothing outside is showing (the
  // key is the game's).
  bool pressBack();

 private:
  std::optional<DialogRequest> dialog_;
  std::vector<ScreenRequest> screens_;
};

}  // namespace cc
