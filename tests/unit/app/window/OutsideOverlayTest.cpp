// The outside clients' panels in the window: laid out from what the clients
// show, answered with the pointer, and out of the way when nothing shows.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

#include "app/headless/App.h"
#include "app/window/ui/OutsideOverlay.h"
#include "platform/services/HeadlessServices.h"
#include "platform/social/SocialClients.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UIRect.h"

namespace cc {
namespace {

// Drives the overlay with made-up SDL mouse events over an app running on headless services. Each
// test starts with the sign-in dialog up, finds a button by name in a fresh layout, and sends
// presses and releases to its middle. Results are read in two places: the outside UI's current
// dialog or screen, and the overlay's answer whether it took the event.
constexpr glm::vec2 kWindow = UIRect::kReferenceResolution;

// A fresh install's main menu, which asks the player to sign in.
class Overlay : public ::testing::Test {
 protected:
  Overlay() : app_(AppSettings{}, services_, std::make_unique<MemoryStore>()) {
    app_.launch("Menu");
    // The tests rely on the sign-in dialog being up by the end of these frames; the first one
    // asserts it.
    for (int i = 0; i < 30; ++i) app_.frame();
  }

  World& world() { return *app_.world(); }
  OutsideUi& outside() { return world().system<SocialClients>().outside(); }

  // The middle of an overlay widget, in window points from the top left.
  std::optional<glm::vec2> pointOf(const std::string& name) {
    // Laid out anew on each call, so a point is only good until the panels change. A name that is
    // not showing gives nullopt, which callers must check before using the point.
    for (const PlacedWidget& placed : overlay_.layout(world(), kWindow).widgets) {
      if (placed.object->name() != name) continue;
      const glm::vec2 middle = (placed.corner(0) + placed.corner(2)) * 0.5f;
      // The layout measures y upwards and SDL downwards, so in a window 600 high a middle at 100
      // becomes 500.
      return glm::vec2(middle.x, kWindow.y - middle.y);
    }
    return std::nullopt;
  }
  bool mouse(Uint32 type, const glm::vec2& at) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so only the member belonging to the type is filled in.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<int>(at.x);
      event.motion.y = static_cast<int>(at.y);
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int>(at.x);
      event.button.y = static_cast<int>(at.y);
    }
    return overlay_.handle(event, world(), kWindow, kWindow);
  }
  // Expects the overlay to take both halves, so it only suits moments when a panel is showing.
  void clickAt(const glm::vec2& at) {
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, at));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, at));
  }

  // Declared before the app because members are built in this order and the app's constructor is
  // handed the services.
  HeadlessServices services_;
  App app_;
  OutsideOverlay overlay_;
};

TEST_F(Overlay, TheSignInDialogIsAnsweredByItsButtons) {
  ASSERT_EQ(outside().dialog(), OutsideDialog::SignIn);
  const std::optional<glm::vec2> cancel = pointOf("DialogButton1");
  ASSERT_TRUE(cancel);
  clickAt(*cancel);
  EXPECT_EQ(outside().dialog(), OutsideDialog::None);
  EXPECT_FALSE(overlay_.showing());
}

TEST_F(Overlay, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  const std::optional<glm::vec2> accept = pointOf("DialogButton0");
  const std::optional<glm::vec2> cancel = pointOf("DialogButton1");
  ASSERT_TRUE(accept && cancel);
  EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, *accept));
  // The overlay takes both events, yet neither button acts and the dialog stays.
  EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, *cancel));
  EXPECT_EQ(outside().dialog(), OutsideDialog::SignIn);
}

TEST_F(Overlay, WhileAPanelShowsThePointerIsTheOverlaysEvenBesideIt) {
  EXPECT_TRUE(mouse(SDL_MOUSEMOTION, {20.0f, 20.0f}));
  clickAt({20.0f, 20.0f});
  EXPECT_EQ(outside().dialog(), OutsideDialog::SignIn);
}

TEST_F(Overlay, AScreenUnderTheDialogComesBackWhenTheDialogIsAnswered) {
  world().system<SocialClients>().appStore().open("market://details?id=com.vantel.skytrambuilder");
  ASSERT_TRUE(pointOf("DialogButton0"));
  // Both panels are laid out at once, the screen as well as the dialog over it.
  ASSERT_TRUE(pointOf("ScreenButton0"));
  clickAt(*pointOf("DialogButton0"));
  ASSERT_FALSE(pointOf("DialogButton0"));
  // Asked for again now that the dialog has gone, rather than reusing a point from the earlier
  // layout.
  const std::optional<glm::vec2> close = pointOf("ScreenButton0");
  ASSERT_TRUE(close);
  clickAt(*close);
  EXPECT_EQ(outside().screen(), OutsideScreen::None);
  EXPECT_FALSE(overlay_.showing());
  // With nothing showing the same point is no longer the overlay's, and the press is left for
  // others to handle.
  EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, *close));
}

}  // namespace
}  // namespace cc
