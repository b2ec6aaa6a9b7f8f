/*
 * Shows the panels of the outside clients, a screen and a dialog, over the game as widgets in a
 * small world of their own. Every entry point first compares the panels with what was last built
 * and rebuilds the widgets when their text differs. Mouse events are matched against the same
 * layout that is drawn, and a completed click goes back to the client by part and button index,
 * after being recorded for the replay.
 */
#include "app/window/ui/OutsideOverlay.h"

#include <algorithm>
#include <vector>

#include "app/window/ui/UiLayout.h"
#include "app/window/ui/UiRenderer.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

namespace cc {

namespace {

using ui::kCentre;
using ui::Place;

constexpr float kDialogWidth = 980.0f;
constexpr float kScreenWidth = 860.0f;
constexpr float kTitleBand = 100.0f;
constexpr float kLineHeight = 38.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kButtonGap = 14.0f;
constexpr float kPadding = 30.0f;
// More buttons than this stand in a column, so long captions fit.
constexpr size_t kButtonsInARow = 2;

// The outside clients are not the game: their panels are light, as the
// phone's own dialogs are, with the system's blue on their buttons.
constexpr glm::vec4 kSheet{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kSheetInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kSystemBlue{0.16f, 0.42f, 0.86f, 1.0f};
constexpr glm::vec4 kQuietGrey{0.55f, 0.57f, 0.62f, 1.0f};

// Flattens a panel into text that serves only for comparison. Whatever buildPanel shows must be
// included here, or a change to it would leave the old widgets standing.
std::string describe(const std::optional<OutsidePanel>& panel) {
  if (!panel) return {};
  std::string text = panel->title + "\n";
  for (const std::string& line : panel->lines) text += line + "\n";
  for (const OutsideButton& button : panel->buttons) text += "[" + button.label + "]";
  return text + "\n";
}

// Close and Cancel step back; every other answer goes on.
bool stepsBack(const std::string& label) {
  return label == "Close" || label == "Cancel";
}

}  // namespace

OutsideOverlay::OutsideOverlay() : widgets_(WorldSetup{&scenes_, nullptr, &services_, &log_}) {}

// Cheap enough to run on every frame and event: without a change of text it stops at the
// comparison.
void OutsideOverlay::sync(World& game) {
  // Set before the early return, because the buttons already built answer to this game.
  game_ = &game;
  OutsideUi& outside = game.system<SocialClients>().outside();
  // A lone dialog titled "Share" with one Close button gives "|Share\n[Close]\n". The bar keeps a
  // screen and a dialog with equal text apart, and a bar alone means no panel, which shown_ keeps
  // as an empty string.
  const std::string now = describe(outside.screenPanel()) + "|" + describe(outside.dialogPanel());
  const std::string nothing = "|";
  if (now == (shown_.empty() ? nothing : shown_)) return;
  rebuild(outside);
  shown_ = now == nothing ? std::string() : now;
}

void OutsideOverlay::rebuild(OutsideUi& outside) {
  for (GameObject* object : widgets_.objects()) {
    if (!object->parent()) widgets_.destroy(*object);
  }
  // Lets the destroyed widgets go; the overlay's world has nothing else to run.
  widgets_.frame(0.0);
  // These referred to buttons of the old panels. Clearing them also means that a press begun
  // before the change can't end as a click on a new button.
  hovered_ = nullptr;
  pressed_ = nullptr;
  if (const std::optional<OutsidePanel> screen = outside.screenPanel()) {
    buildPanel(Part::Screen, *screen, 0);
  }
  if (const std::optional<OutsidePanel> dialog = outside.dialogPanel()) {
    // The screen's pieces use layers 0 to 2, so starting at 10 puts the dialog above them.
    buildPanel(Part::Dialog, *dialog, 10);
  }
}

// The sheet grows with its content and is centred, with y up from the middle. A dialog with three
// lines and two buttons is 100 + 114 + 78 + 30 = 322 high, so its top is at 161 and its lines are
// centred at 42, 4 and -34.
void OutsideOverlay::buildPanel(Part part, const OutsidePanel& panel, int layer) {
  const ui::UiBuilder ui(widgets_);
  const float width = part == Part::Dialog ? kDialogWidth : kScreenWidth;
  const size_t count = panel.buttons.size();
  const bool inARow = count <= kButtonsInARow;
  const float buttonRows = count == 0 ? 0.0f : (inARow ? 1.0f : static_cast<float>(count));
  const float buttonsHeight = buttonRows * (kButtonHeight + kButtonGap);
  const float height = kTitleBand + panel.lines.size() * kLineHeight + buttonsHeight + kPadding;
  const float top = height * 0.5f;

  GameObject& root = ui.cover(part == Part::Dialog ? "OutsideDialog" : "OutsideScreen", nullptr,
                              layer, ui.palette().shade);
  ui.panel("Sheet", &root, {kCentre, {0.0f, 0.0f}, {width, height}, layer + 1}, "panel", kSheet);
  ui.label("Title", &root, {kCentre, {0.0f, top - 50.0f}, {width - 60.0f, 56.0f}, layer + 2},
           panel.title, {ui::kHeadingText, kSystemBlue});
  for (size_t i = 0; i < panel.lines.size(); ++i) {
    const float y = top - kTitleBand - (i + 0.5f) * kLineHeight;
    ui.label("Line" + std::to_string(i), &root,
             {kCentre, {0.0f, y}, {width - 60.0f, kLineHeight}, layer + 2}, panel.lines[i],
             {ui::kBodyText, kSheetInk});
  }
  // The first row is the top one. In the 322-high dialog it is centred at -161 + 15 + 78 - 39 =
  // -107, and in a column the last button always ends up at that same distance from the bottom.
  const float firstRowY =
      -top + kPadding * 0.5f + buttonsHeight - (kButtonHeight + kButtonGap) * 0.5f;
  for (size_t i = 0; i < count; ++i) {
    const std::string& label = panel.buttons[i].label;
    Place place{kCentre, {0.0f, firstRowY}, {width - 80.0f, kButtonHeight}, layer + 2};
    if (inARow) {
      // Count is at least one inside the loop, so the unsigned subtraction can't wrap around.
      const float each = (width - 80.0f - kButtonGap * (count - 1)) / count;
      place.size.x = std::min(each, 320.0f);
      // Spreads the buttons evenly about the middle: two of 320 are centred at -174 and 174, which
      // leaves 28 between them, twice kButtonGap.
      place.position.x = (i - (count - 1) * 0.5f) * (place.size.x + kButtonGap * 2.0f);
    } else {
      place.position.y = firstRowY - i * (kButtonHeight + kButtonGap);
    }
    const char* kind = part == Part::Dialog ? "DialogButton" : "ScreenButton";
    GameObject& face = ui.face(kind + std::to_string(i), &root, place, "button",
                               stepsBack(label) ? kQuietGrey : kSystemBlue, label, ui::kButtonText);
    // The button remembers only its part and index, and the panel is looked up again when pressed.
    // The indexes must therefore follow the order of panel.buttons.
    face.addComponent<Button>()->addListener([this, part, i] { press(part, i); });
  }
}

// Leaves the widgets alone even when the answer closes the panel, since the button that called is
// still in the middle of its click; handle syncs afterwards.
void OutsideOverlay::press(Part part, size_t index) {
  if (!game_) return;
  OutsideUi& outside = game_->system<SocialClients>().outside();
  // A replay presses it again.
  game_->input().witness(
      {part == Part::Dialog ? InputEvent::Kind::DialogButton : InputEvent::Kind::ScreenButton,
       nullptr, static_cast<float>(index)});
  if (part == Part::Dialog) {
    outside.pressDialogButton(index);
  } else {
    outside.pressScreenButton(index);
  }
}

void OutsideOverlay::draw(World& game, const glm::ivec2& drawable, UiRenderer& ui,
                          Pictures& pictures, WorldRenderer& photos) {
  // Brings in a panel opened or closed since the last event, so it is right in this very frame.
  sync(game);
  if (!showing()) return;
  ui.draw(widgets_, layoutScreen(widgets_, glm::vec2(drawable)), pictures, photos, nullptr);
}

ScreenLayout OutsideOverlay::layout(World& game, const glm::vec2& screen) {
  sync(game);
  return layoutScreen(widgets_, screen);
}

// Null when nothing is hit or when the topmost widget there doesn't answer as a Button, so a
// button lying underneath is not reached.
Button* OutsideOverlay::buttonAt(const glm::vec2& pixel, const glm::vec2& drawable) {
  const ScreenLayout layout = layoutScreen(widgets_, drawable);
  const PlacedWidget* widget = layout.topmostAt(pixel);
  if (!widget) return nullptr;
  return dynamic_cast<Button*>(pointerHandlerOf(*widget->object));
}

void OutsideOverlay::setHovered(Button* button) {
  // The old button is told first, so that two are not lit at once; null just clears the hover.
  if (Button* old = hovered_.get(); old && old != button) old->setHovered(false);
  hovered_ = button;
  if (button) button->setHovered(true);
}

// True keeps the event from the game. While a panel shows, motion and presses of any mouse button
// are taken, even beside the sheet; other events, keys among them, are passed on.
bool OutsideOverlay::handle(const SDL_Event& event, World& game, const glm::vec2& windowPoints,
                            const glm::vec2& drawable) {
  sync(game);
  if (!showing()) return false;
  const auto pixel = [&](int x, int y) {
    // SDL counts window points with y down, the layout counts drawable pixels with y up. In a
    // window of 800 by 600 drawn at 1600 by 1200, the point (100, 50) becomes (200, 1100). The
    // lower bound of 1 avoids dividing by zero for a window without size.
    const glm::vec2 perPoint = drawable / glm::max(windowPoints, glm::vec2(1.0f));
    return glm::vec2(x * perPoint.x, drawable.y - y * perPoint.y);
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      setHovered(buttonAt(pixel(event.motion.x, event.motion.y), drawable));
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      pressed_ = buttonAt(pixel(event.button.x, event.button.y), drawable);
      if (Button* button = pressed_.get()) button->setPressed(true);
      return true;
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      Button* down = pressed_.get();
      // Forgotten before anything else happens, so a release off the button ends the press without
      // a click.
      pressed_ = nullptr;
      if (!down) return true;
      down->setPressed(false);
      // A click is a press and a release on the same button; its answer may
      // take the panel away, so the overlay is brought up to date after it.
      if (buttonAt(pixel(event.button.x, event.button.y), drawable) == down) down->click();
      sync(game);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace cc
