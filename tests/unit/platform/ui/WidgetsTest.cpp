/*
 * Checks the widgets on small object trees built in each test: alpha inherited through groups,
 * rectangles placed on a window, fields reached by name and toasts that expire. Most expectations
 * are worked out from a few set values, so a change to a layout or timing rule shows up as a
 * different number. Just the toast test needs frames to run; the others read results straight
 * after the setters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toasts.h"
#include "platform/ui/UIRect.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

class WidgetsTest : public test::WorldTest {};

TEST_F(WidgetsTest, EffectiveAlphaMultipliesTheEnabledEnclosingGroups) {
  GameObject& screen = world().createObject("Screen");
  GameObject& popup = world().createObject("Popup", &screen);
  GameObject& label = world().createObject("Label", &popup);
  screen.addComponent<CanvasGroup>()->setAlpha(0.5f);
  popup.addComponent<CanvasGroup>()->setAlpha(0.5f);
  // A second group on the same object. If a disabled group counted, its alpha of 0 would turn the
  // label's product into 0 instead of 0.5 * 0.5 = 0.25.
  auto* switchedOff = popup.addComponent<CanvasGroup>();
  switchedOff->setAlpha(0.0f);
  switchedOff->setEnabled(false);

  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(label), 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(screen), 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(world().createObject("World")), 1.0f);
}

TEST_F(WidgetsTest, RectFollowsAnchorsAndScalesWithTheWindow) {
  auto* rect = world().createObject("CoinsPanel").addComponent<UIRect>();
  rect->setAnchor({1.0f, 1.0f});  // top right corner
  rect->setPivot({1.0f, 1.0f});
  rect->setPosition({-10.0f, -20.0f});
  rect->setSize({200.0f, 50.0f});
  struct Screen {
    glm::vec2 pixels;
    glm::vec2 min;
    glm::vec2 size;
  };
  // Sizes are in units of a 720 pixel high window. At 1440 the scale is 2, so the left edge is
  // 2560 - 2 * 10 - 2 * 200 = 2140 and the bottom edge 1440 - 2 * 20 - 2 * 50 = 1300.
  const Screen screens[] = {
      {{1280.0f, 720.0f}, {1070.0f, 650.0f}, {200.0f, 50.0f}},
      {{2560.0f, 1440.0f}, {2140.0f, 1300.0f}, {400.0f, 100.0f}},
      // A wider phone: the height sets the scale, the anchor keeps the corner.
      {{2560.0f, 720.0f}, {2350.0f, 650.0f}, {200.0f, 50.0f}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.pixels.x);
    const ScreenRect placed = rect->rectOn(screen.pixels);
    EXPECT_EQ(placed.min, screen.min);
    EXPECT_EQ(placed.size, screen.size);
  }
  EXPECT_TRUE(rect->rectOn({1280.0f, 720.0f}).contains({1100.0f, 680.0f}));
  EXPECT_FALSE(rect->rectOn({1280.0f, 720.0f}).contains({1000.0f, 680.0f}));
}

// Scenario scripts read and write widgets by these names.
TEST_F(WidgetsTest, ScriptsReachTheWidgetFields) {
  GameObject& object = world().createObject("Widget");
  auto* text = object.addComponent<Text>();
  auto* image = object.addComponent<Image>();
  auto* rect = object.addComponent<UIRect>();

  ASSERT_TRUE(text->classInfo().field("text")->set(text, Value::of("1250")));
  EXPECT_EQ(text->text(), "1250");
  // Writing by name passes through the same limit of 1 as the widget keeps, so 1.5 is cut down.
  ASSERT_TRUE(image->classInfo().field("fillAmount")->set(image, Value::of(1.5)));
  EXPECT_EQ(image->fillAmount(), 1.0f);
  ASSERT_TRUE(image->classInfo().field("alpha")->set(image, Value::of(0.25)));
  EXPECT_EQ(image->color().a, 0.25f);
  // The anchor has two components: the 9 is dropped and reads back as 0.
  ASSERT_TRUE(rect->classInfo().field("anchor")->set(rect, Value::of(glm::vec3(0.0f, 1.0f, 9.0f))));
  EXPECT_EQ(rect->anchor(), glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(rect->classInfo().field("anchor")->get(rect).toString(), "(0, 1, 0)");
  EXPECT_EQ(image->classInfo().field("fillMethod")->get(image).toString(), "\"none\"");
}

TEST_F(WidgetsTest, ToastsCountDownInUnscaledTime) {
  auto& toasts = world().system<Toasts>();
  world().time().setTimeScale(0.0f);  // shown during a pause
  toasts.show("Video not ready to display");
  frames(2, 0.25);
  toasts.show("50 coins added successfully", 1.0);
  frames(2, 0.25);
  ASSERT_EQ(toasts.shown().size(), 2u);
  // Four frames of 0.25 have used up 1 second, so a toast shown without a duration starts with 2.
  // The second one has lived two frames: 1.0 - 0.5.
  EXPECT_DOUBLE_EQ(toasts.shown()[0].secondsLeft, 1.0);
  EXPECT_DOUBLE_EQ(toasts.shown()[1].secondsLeft, 0.5);
  frames(2, 0.25);
  ASSERT_EQ(toasts.shown().size(), 1u);
  EXPECT_EQ(toasts.shown()[0].text, "Video not ready to display");
  frames(2, 0.25);
  EXPECT_TRUE(toasts.shown().empty());
}

}  // namespace
}  // namespace cc
