/*
 * Keeps at most one open dialog and a stack of screens, and turns button and back presses into the
 * callbacks that came with them. The last entry of screens_ is the top one, which supplies the
 * panel and takes the back press unless a dialog is open. accept, cancel and closeScreen take
 * their entry out before running its handler, so the handler finds the new state and may open
 * something else.
 */
#include "platform/social/OutsideUi.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cc {

namespace {

// Both tables are read in both directions. A kind without a row would be named "none" and could
// not be found by name.
constexpr std::array<std::pair<OutsideDialog, std::string_view>, 4> kDialogNames{{
    {OutsideDialog::None, "none"},
    {OutsideDialog::SignIn, "signin"},
    {OutsideDialog::FacebookLogin, "fblogin"},
    {OutsideDialog::FacebookShare, "fbshare"},
}};

constexpr std::array<std::pair<OutsideScreen, std::string_view>, 5> kScreenNames{{
    {OutsideScreen::None, "none"},
    {OutsideScreen::Leaderboard, "leaderboard"},
    {OutsideScreen::Achievements, "achievements"},
    {OutsideScreen::Store, "store"},
    {OutsideScreen::WebViewPage, "webview"},
}};

template <class Kind, size_t N>
std::string_view nameIn(const std::array<std::pair<Kind, std::string_view>, N>& names, Kind kind) {
  for (const auto& [entry, name] : names) {
    if (entry == kind) return name;
  }
  return "none";
}

// Names must match exactly, case included. "none" yields the None kind, while an unknown name
// yields nullopt.
template <class Kind, size_t N>
std::optional<Kind> kindIn(const std::array<std::pair<Kind, std::string_view>, N>& names,
                           std::string_view name) {
  for (const auto& [entry, entryName] : names) {
    if (entryName == name) return entry;
  }
  return std::nullopt;
}

// Handlers are optional, and calling an empty std::function would throw.
void run(const std::function<void()>& handler) {
  if (handler) handler();
}

}  // namespace

std::string_view nameOf(OutsideDialog dialog) {
  return nameIn(kDialogNames, dialog);
}
std::string_view nameOf(OutsideScreen screen) {
  return nameIn(kScreenNames, screen);
}
std::optional<OutsideDialog> dialogNamed(std::string_view name) {
  return kindIn(kDialogNames, name);
}
std::optional<OutsideScreen> screenNamed(std::string_view name) {
  return kindIn(kScreenNames, name);
}

bool OutsideUi::openDialog(DialogRequest request) {
  // A second dialog is refused, not queued, and its handlers are dropped without being run.
  if (dialog_ || request.kind == OutsideDialog::None) return false;
  dialog_ = std::move(request);
  return true;
}

OutsideDialog OutsideUi::dialog() const {
  return dialog_ ? dialog_->kind : OutsideDialog::None;
}

std::optional<OutsidePanel> OutsideUi::dialogPanel() {
  if (!dialog_) return std::nullopt;
  OutsidePanel panel{dialog_->title, dialog_->lines, {}};
  // The order matters to pressDialogButton: index 0 accepts, index 1 cancels.
  panel.buttons.push_back({dialog_->acceptLabel, [this] { accept(); }});
  panel.buttons.push_back({dialog_->cancelLabel, [this] { cancel(); }});
  return panel;
}

bool OutsideUi::accept() {
  if (!dialog_) return false;
  DialogRequest answered = std::move(*dialog_);
  // Moving the value out leaves the optional engaged, so without this reset a handler that calls
  // openDialog would be refused.
  dialog_.reset();
  run(answered.onAccept);
  return true;
}

bool OutsideUi::cancel() {
  if (!dialog_) return false;
  DialogRequest answered = std::move(*dialog_);
  dialog_.reset();
  run(answered.onCancel);
  return true;
}

void OutsideUi::showScreen(ScreenRequest request) {
  if (request.kind == OutsideScreen::None) return;
  // Showing a kind again replaces its old entry and puts it on top, so a kind is in the stack at
  // most once.
  removeScreen(request.kind);
  screens_.push_back(std::move(request));
}

OutsideScreen OutsideUi::screen() const {
  return screens_.empty() ? OutsideScreen::None : screens_.back().kind;
}

bool OutsideUi::isShowing(OutsideScreen kind) const {
  return std::any_of(screens_.begin(), screens_.end(),
                     [kind](const ScreenRequest& shown) { return shown.kind == kind; });
}

std::optional<OutsidePanel> OutsideUi::screenPanel() const {
  // No screen and a top screen without a panel callback look the same to the caller, and
  // pressScreenButton returns false for both.
  if (screens_.empty() || !screens_.back().panel) return std::nullopt;
  return screens_.back().panel();
}

bool OutsideUi::closeScreen() {
  if (screens_.empty()) return false;
  ScreenRequest closed = std::move(screens_.back());
  screens_.pop_back();
  run(closed.onClose);
  return true;
}

// Works at any depth of the stack and, unlike closeScreen, does not run onClose.
void OutsideUi::removeScreen(OutsideScreen kind) {
  std::erase_if(screens_, [kind](const ScreenRequest& shown) { return shown.kind == kind; });
}

bool OutsideUi::pressDialogButton(size_t index) {
  std::optional<OutsidePanel> panel = dialogPanel();
  if (!panel || index >= panel->buttons.size()) return false;
  panel->buttons[index].action();
  return true;
}

bool OutsideUi::pressScreenButton(size_t index) {
  std::optional<OutsidePanel> panel = screenPanel();
  if (!panel || index >= panel->buttons.size()) return false;
  // The panel is a copy: its action may close the very screen it came from.
  run(panel->buttons[index].action);
  return true;
}

bool OutsideUi::pressBack() {
  // Back counts as cancelling the dialog, and the screens beneath don't see the press.
  if (dialog_) return cancel();
  if (screens_.empty()) return false;
  // A screen with its own onBack decides for itself: it stays open unless that handler removes it.
  if (!screens_.back().onBack) return closeScreen();
  // Copied: the handler may take the screen away.
  std::function<void()> onBack = screens_.back().onBack;
  onBack();
  return true;
}

}  // namespace cc
