// Where the player's pointer lands on the screens, and what clicks, drags,
// keys and the controller do to the widget model.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/input/InputRouter.h"
#include "app/window/ui/UiLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/unit/app/window/WindowFixture.h"

namespace cc {
namespace {

// A tappable thing on the screen, as a collider makes one.
class TapCounter : public Component {
  CC_COMPONENT(TapCounter)
 public:
  // Marks the component as something a click may tap, though its object has no Button.
  bool isTapTarget() const override { return true; }
  void onTap() override { ++taps; }
  int taps = 0;
};

SDL_Event mouse(Uint32 type, int x, int y) {
  // SDL_Event is a union, and motion and button keep their coordinates in different places, so
  // each type must fill its own member. Zeroing it first gives the fields not set here a known
  // value.
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event pad(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

class PointerTest : public test::WindowWorldTest {
 protected:
  PointerTest() {
    router.attach(world());
    // Window and drawing area get the same size as the reference screen, so event coordinates are
    // its points one to one, apart from the flipped y.
    router.setSizes(kScreen, kScreen);
  }

  // A captioned button, the way the screens make them: the caption is a
  // child on a higher layer.
  Button& button(std::string name, const glm::vec2& center, int layer = 10) {
    GameObject& object = widget(name, center, {200.0f, 80.0f}, layer);
    object.addComponent<Image>()->setPicture("button");
    auto* made = object.addComponent<Button>();
    // The name is captured by copy, because the listener runs in a later frame, after this
    // function's parameter is gone.
    made->addListener([this, name] { clicks.push_back(name); });
    // The caption has the button's full size and lies one layer above it, so a click meets the
    // caption first and has to find its way to the parent.
    widget(name + "Label", center, {200.0f, 80.0f}, layer + 1, &object)
        .addComponent<Text>()
        ->setText(name);
    return *made;
  }

  // A click at a point of the reference screen (y up), delivered by a frame.
  void click(const glm::vec2& at) {
    // SDL counts y down from the top and the layout counts it up from the bottom: a click at y 365
    // on the 720-high screen is sent as 355.
    const int y = static_cast<int>(kScreen.y - at.y);
    router.handle(mouse(SDL_MOUSEMOTION, static_cast<int>(at.x), y));
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), y));
    router.handle(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), y));
    frame();
  }

  InputRouter router;
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, ClickOnACaptionWorksTheButtonUnderIt) {
  button("Play", {640.0f, 360.0f});
  click({650.0f, 365.0f});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PointerTest, TopmostWidgetTakesTheClick) {
  button("Below", {640.0f, 360.0f}, 10);
  button("Above", {660.0f, 360.0f}, 20);
  // At x 650 the point is inside both: one button spans 540 to 740, the other 560 to 760. The
  // layer decides.
  click({650.0f, 360.0f});
  // Only the button on top; a click never falls through to the one below.
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"});
}

TEST_F(PointerTest, PictureWithoutAHandlerBlocksTheClick) {
  button("Play", {640.0f, 360.0f}, 10);
  // The popup covers the button from layer 30 and has only an Image. It must still stop the click,
  // or players would work buttons hidden behind it.
  widget("Popup", {640.0f, 360.0f}, {600.0f, 400.0f}, 30).addComponent<Image>();
  click({640.0f, 360.0f});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, GroupThatLetsThePointerThroughIsSkipped) {
  button("Play", {640.0f, 360.0f}, 10);
  GameObject& fade = widget("BgFadeObj", {640.0f, 360.0f}, {1280.0f, 720.0f}, 100);
  fade.addComponent<Image>();
  // The fade covers the whole screen on the highest layer, so without this setting it would take
  // the click as the popup does.
  fade.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  click({640.0f, 360.0f});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PointerTest, PressThatSlidesOffClicksNothingAndShowsPress) {
  Button& play = button("Play", {640.0f, 360.0f});
  router.handle(mouse(SDL_MOUSEMOTION, 640, 360));
  // Hover and press show as soon as the event is handled, before any frame runs.
  EXPECT_TRUE(play.hovered());
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
  EXPECT_TRUE(play.pressed());
  router.handle(mouse(SDL_MOUSEMOTION, 100, 100));
  EXPECT_FALSE(play.hovered());
  // The release lands outside the button, so the press ends without a click, and the button must
  // not stay pressed.
  router.handle(mouse(SDL_MOUSEBUTTONUP, 100, 100));
  frame();
  EXPECT_FALSE(play.pressed());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, ButtonThatTakesNoInputIsNotPressed) {
  Button& shop = button("Shop", {640.0f, 360.0f});
  shop.setInteractable(false);
  click({640.0f, 360.0f});
  EXPECT_FALSE(shop.pressed());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, TappableWidgetIsTapped) {
  GameObject& level = widget("LevelBtn1", {300.0f, 300.0f}, {170.0f, 170.0f});
  level.addComponent<Image>();
  auto* taps = level.addComponent<TapCounter>();
  click({300.0f, 300.0f});
  EXPECT_EQ(taps->taps, 1);
}

TEST_F(PointerTest, TransformMovesWhereTheWidgetIsHit) {
  // A strip moved a page to the left carries its buttons with it.
  GameObject& strip = world().createObject("AllLevels");
  // The button's centre starts at x 1920, off the right edge. Moving the strip by -1280 brings it
  // to 640, where the click lands.
  GameObject& page = widget("Next", {1280.0f + 640.0f, 360.0f}, {200.0f, 80.0f}, 10, &strip);
  auto* next = page.addComponent<Button>();
  int pressed = 0;
  next->addListener([&pressed] { ++pressed; });
  strip.transform().setLocalPosition({-1280.0f, 0.0f, 0.0f});
  click({640.0f, 360.0f});
  EXPECT_EQ(pressed, 1);
}

TEST_F(PointerTest, LayoutScalesWithTheWindow) {
  GameObject& corner = widget("Corner", {100.0f, 50.0f}, {200.0f, 100.0f});
  // Half the reference size gives a scale of 0.5: the 200-wide box becomes 100 wide around (50,
  // 25).
  const ScreenLayout small = layoutScreen(world(), {640.0f, 360.0f});
  ASSERT_EQ(small.widgets.size(), 1u);
  EXPECT_FLOAT_EQ(small.scale, 0.5f);
  EXPECT_EQ(small.widgets[0].object, &corner);
  EXPECT_FLOAT_EQ(small.widgets[0].box.size.x, 100.0f);
  EXPECT_TRUE(small.widgets[0].contains({50.0f, 25.0f}));
  // The scaled box ends at x 100. Without scaling it would reach 200 and wrongly contain this
  // point.
  EXPECT_FALSE(small.widgets[0].contains({150.0f, 25.0f}));
}

class SliderInputTest : public PointerTest {
 protected:
  SliderInputTest() {
    lever =
        widget("Verticle Slider", {1200.0f, 360.0f}, {80.0f, 400.0f}, 10).addComponent<Slider>();
    lever->setDirection(SliderDirection::Vertical);
  }
  Slider* lever = nullptr;
};

TEST_F(SliderInputTest, DragFollowsThePointerAlongTheTrack) {
  // The track runs from y 160 (value 0) to y 560 (value 1).
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 1200, 720 - 260));
  frame();
  EXPECT_NEAR(lever->value(), 0.25f, 1e-3f);
  // This is y 900, above the window and the track; the value stops at 1.
  router.handle(mouse(SDL_MOUSEMOTION, 1200, 720 - 900));
  frame();
  EXPECT_FLOAT_EQ(lever->value(), 1.0f);
  router.handle(mouse(SDL_MOUSEBUTTONUP, 1200, 0));
  // The bottom of the track would give 0 if the drag were still going on.
  router.handle(mouse(SDL_MOUSEMOTION, 1200, 720 - 160));
  frame();
  EXPECT_FLOAT_EQ(lever->value(), 1.0f) << "moves after letting go drag nothing";
}

TEST_F(SliderInputTest, HeldKeysMoveTheLeverAtAnEvenPace) {
  const SDL_Keycode ups[] = {SDLK_UP, SDLK_w};
  for (SDL_Keycode up : ups) {
    // Each key starts from the bottom, so the second is measured like the first.
    lever->setValue(0.0f);
    router.handle(key(SDL_KEYDOWN, up));
    for (int i = 0; i < 30; ++i) {
      // beginFrame takes the time that moves the lever, not the count of events: 30 frames of 1/60
      // s make half a second, hence half the travel per second.
      router.beginFrame(1.0 / 60.0);
      frame();
    }
    router.handle(key(SDL_KEYUP, up));
    EXPECT_NEAR(lever->value(), 0.5f * InputRouter::kKeyTravelPerSecond, 1e-3f);
    // One more frame after the key is let go must leave the lever where it was.
    router.beginFrame(1.0 / 60.0);
    frame();
    EXPECT_NEAR(lever->value(), 0.5f * InputRouter::kKeyTravelPerSecond, 1e-3f);
  }
  router.handle(key(SDL_KEYDOWN, SDLK_s));
  // Two seconds of holding the key down carry the lever to the bottom, where it stops at 0 and
  // does not go below.
  for (int i = 0; i < 120; ++i) {
    router.beginFrame(1.0 / 60.0);
    frame();
  }
  EXPECT_FLOAT_EQ(lever->value(), 0.0f);
}

TEST_F(SliderInputTest, LeverThatTakesNoInputStaysPut) {
  lever->setInteractable(false);
  router.handle(key(SDL_KEYDOWN, SDLK_UP));
  router.beginFrame(0.5);
  frame();
  // Window y 200 is y 520 on the screen, which would set a working lever to 0.9. Neither the held
  // key nor the press may move this one.
  router.handle(mouse(SDL_MOUSEBUTTONDOWN, 1200, 200));
  frame();
  EXPECT_FLOAT_EQ(lever->value(), 0.0f);
}

TEST_F(PointerTest, EscapeAndControllerBAreTheBackKey) {
  const SDL_Event backs[] = {key(SDL_KEYDOWN, SDLK_ESCAPE),
                             pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)};
  for (const SDL_Event& back : backs) {
    router.handle(back);
    frame();
    EXPECT_TRUE(world().input().backKeyDown());
    frame();
    // The back key counts for one frame only, even though no release was sent, so one press can't
    // go back twice.
    EXPECT_FALSE(world().input().backKeyDown());
  }
}

TEST_F(PointerTest, ControllerMovesFocusBetweenButtonsAndClicksWithA) {
  button("Left", {400.0f, 360.0f});
  button("Right", {880.0f, 360.0f});
  router.handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
  // Focus moves while the event is handled, so no frame is needed before looking. The check comes
  // first because the next line reads through the pointer.
  ASSERT_NE(router.focused(), nullptr);
  EXPECT_EQ(router.focused()->name(), "Right");
  router.handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  EXPECT_EQ(router.focused()->name(), "Left");
  router.handle(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  // The A button clicks through the same path as the mouse, and the listener is called in this
  // frame.
  frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
}

TEST_F(PointerTest, WindowKeysAskTheWindow) {
  // Handling these events only returns a request; carrying it out is left to whoever called the
  // router.
  EXPECT_EQ(router.handle(key(SDL_KEYDOWN, SDLK_F11)), WindowRequest::ToggleFullScreen);
  EXPECT_EQ(router.handle(key(SDL_KEYDOWN, SDLK_F12)), WindowRequest::Screenshot);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(router.handle(quit), WindowRequest::Quit);
}

}  // namespace
}  // namespace cc
