/*
 * Drives one vertical slider by code, by immediate drags and by drags queued for a frame. The
 * fixture's listener records what it is told in heard, which is compared as a whole at the end of
 * a test, so an extra or missing notification fails just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// The ride's speed slider: 0 at the bottom, 200 at the top.
class SliderTest : public test::WorldTest {
 protected:
  SliderTest() {
    slider = world().createObject("Verticle Slider").addComponent<Slider>();
    slider->setDirection(SliderDirection::Vertical);
    slider->setRange(0.0f, 200.0f);
    // Added after the range is set, so heard starts empty and holds just what the test itself
    // causes.
    slider->addListener([this](float value) { heard.push_back(value); });
  }

  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, SetValueClampsAndTellsOnlyChanges) {
  struct Step {
    float set;
    float stored;
  };
  // 250 is stored as 200, so the 200 after it changes nothing. Six calls therefore leave three
  // entries in heard.
  const Step steps[] = {{50.0f, 50.0f},   {50.0f, 50.0f}, {250.0f, 200.0f},
                        {200.0f, 200.0f}, {-3.0f, 0.0f},  {0.0f, 0.0f}};
  for (const Step& step : steps) {
    slider->setValue(step.set);
    EXPECT_EQ(slider->value(), step.stored) << "set " << step.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{50.0f, 200.0f, 0.0f}));
}

TEST_F(SliderTest, DragsOnlyActWhileTheSliderTakesInputButCodeAlwaysSets) {
  EXPECT_TRUE(slider->dragTo(120.0f));
  EXPECT_EQ(slider->value(), 120.0f);
  // Dragging past the end pins the handle; a drag that changes nothing
  // still counts as taken.
  EXPECT_TRUE(slider->dragTo(500.0f));
  // Already pinned at 200, so this returns true without adding to heard.
  EXPECT_TRUE(slider->dragTo(500.0f));
  EXPECT_EQ(slider->value(), 200.0f);

  // The tutorial locks the slider by disabling it.
  slider->setEnabled(false);
  EXPECT_FALSE(slider->dragTo(10.0f));
  EXPECT_EQ(slider->value(), 200.0f);
  slider->setValue(0.0f);
  EXPECT_EQ(slider->value(), 0.0f);
  slider->setEnabled(true);

  slider->setInteractable(false);
  EXPECT_FALSE(slider->dragTo(10.0f));
  // Each lock is lifted before the next, so a refusal has a single cause.
  slider->setInteractable(true);

  slider->gameObject().setActive(false);
  EXPECT_FALSE(slider->dragTo(10.0f));
  slider->gameObject().setActive(true);

  slider->gameObject().addComponent<CanvasGroup>()->setInteractable(false);
  EXPECT_FALSE(slider->dragTo(10.0f));

  EXPECT_EQ(heard, (std::vector<float>{120.0f, 200.0f, 0.0f}));
}

TEST_F(SliderTest, NarrowerRangePullsTheValueIn) {
  slider->setValue(150.0f);
  // 150 lies outside the new range, so setRange itself stores 100 and tells the listeners.
  slider->setRange(0.0f, 100.0f);
  EXPECT_EQ(slider->value(), 100.0f);
  EXPECT_EQ(heard, (std::vector<float>{150.0f, 100.0f}));
}

TEST_F(SliderTest, QueuedDragAndOwnedListener) {
  auto* owner = world().createObject("SpeedControl").addComponent<CanvasGroup>();
  int ownerHeard = 0;
  slider->addListener(*owner, [&](float) { ++ownerHeard; });
  slider->queueDragTo(80.0f);
  EXPECT_EQ(slider->value(), 0.0f);
  frames(1);
  EXPECT_EQ(slider->value(), 80.0f);
  // The listener goes with its owner: 90 reaches heard, while ownerHeard stays at 1.
  world().destroy(owner->gameObject());
  slider->setValue(90.0f);
  EXPECT_EQ(ownerHeard, 1);
  EXPECT_EQ(heard, (std::vector<float>{80.0f, 90.0f}));
}

}  // namespace
}  // namespace cc
