/*
 * Drives the tween system through a test world, advancing frames by hand and reading transforms
 * and alphas back. Tests start tweens on a target, run a known number of frames, then check the
 * value, the completion callbacks and whether the target still counts as tweening. Durations and
 * frame lengths are picked so that progress at a checkpoint can be worked out by hand. Tweens
 * started without an easing are expected to run linearly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// A tenth of a second makes progress easy to count: five frames are half of a 1 s tween.
constexpr double kFrame = 0.1;

// The members are initialised from world(), which works because the base fixture is built before
// them. The button has no parent, so its world and local positions agree.
class TweensTest : public test::WorldTest {
 protected:
  Tweens& tweens = world().system<Tweens>();
  GameObject& button = world().createObject("TR_Play");
};

// The start function returns the handle, so the loop can add the same easing and callback to each
// kind of tween.
struct EndCase {
  const char* name;
  std::function<TweenHandle(Tweens&, GameObject&)> start;
  std::function<void(GameObject&)> expectEnd;
};

// Overshooting easing and a length that is no whole number of frames: the end
// value must still be set exactly.
TEST_F(TweensTest, EveryKindLandsExactlyOnItsEndValue) {
  const EndCase cases[] = {
      {"move",
       [](Tweens& t, GameObject& o) {
         return t.move(o, {10.0f, -2.0f, 7.3f}, 0.55);
       },
       [](GameObject& o) { EXPECT_EQ(o.transform().position(), glm::vec3(10.0f, -2.0f, 7.3f)); }},
      {"move local",
       [](Tweens& t, GameObject& o) {
         return t.move(o, {0.0f, 152.0f, 0.0f}, 0.55, TweenSpace::Local);
       },
       [](GameObject& o) {
         EXPECT_EQ(o.transform().localPosition(), glm::vec3(0.0f, 152.0f, 0.0f));
       }},
      {"rotate local",
       [](Tweens& t, GameObject& o) {
         return t.rotateLocal(o, {-90.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f}, 0.55);
       },
       [](GameObject& o) {
         EXPECT_EQ(o.transform().localRotation(), quatFromEuler({0.0f, 30.0f, 0.0f}));
       }},
      {"scale to",
       [](Tweens& t, GameObject& o) {
         return t.scaleTo(o, {2.0f, 3.0f, 4.0f}, 0.55);
       },
       [](GameObject& o) { EXPECT_EQ(o.transform().localScale(), glm::vec3(2.0f, 3.0f, 4.0f)); }},
      {"scale from", [](Tweens& t, GameObject& o) { return t.scaleFrom(o, glm::vec3(0.0f), 0.55); },
       [](GameObject& o) { EXPECT_EQ(o.transform().localScale(), glm::vec3(1.5f)); }},
      {"punch",
       [](Tweens& t, GameObject& o) {
         return t.punchScale(o, {0.1f, 0.1f, 0.0f}, 0.55);
       },
       [](GameObject& o) { EXPECT_EQ(o.transform().localScale(), glm::vec3(1.5f)); }},
      {"fade image",
       [](Tweens& t, GameObject& o) { return t.fadeImage(*o.getComponent<Image>(), 0.3f, 0.55); },
       [](GameObject& o) { EXPECT_EQ(o.getComponent<Image>()->alpha(), 0.3f); }},
      {"fade group",
       [](Tweens& t, GameObject& o) {
         return t.fadeGroup(*o.getComponent<CanvasGroup>(), 0.0f, 0.55);
       },
       [](GameObject& o) { EXPECT_EQ(o.getComponent<CanvasGroup>()->alpha(), 0.0f); }},
      {"instant", [](Tweens& t, GameObject& o) { return t.scaleTo(o, glm::vec3(0.5f), 0.0); },
       [](GameObject& o) { EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5f)); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = world().createObject(c.name);
    // Set before the tween starts, because scale-from and punch are given no end value: they must
    // come back to the scale the object had, here 1.5.
    object.transform().setLocalScale(glm::vec3(1.5f));
    object.addComponent<Image>();
    object.addComponent<CanvasGroup>();
    int completed = 0;
    // Easing and callback are chained after the start call has returned. The zero-length case
    // therefore reaches a count of 1 only if its completion is not lost inside that call.
    TweenHandle handle =
        c.start(tweens, object).ease(Ease::ElasticOut).onComplete([&] { ++completed; });
    // Forty frames are about 0.67 s, past the 0.55 s length, so the checks below see the settled
    // state and would also catch a second completion.
    frames(40, 1.0 / 60.0);
    c.expectEnd(object);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(tweens.isTweening(object));
  }
}

// The rail sits at x = 100. The cart must end at world x = 1, which is -99 relative to the rail,
// while the flag ends at local x = 1, which is 101 in the world. The world result passes through
// the parent's transform and gets a tolerance; the local one is compared exactly.
TEST_F(TweensTest, WorldMoveFollowsTheWorldAndLocalMoveTheParent) {
  GameObject& rail = world().createObject("Rail");
  rail.transform().setPosition({100.0f, 0.0f, 0.0f});
  GameObject& cart = world().createObject("Cart", &rail);
  GameObject& flag = world().createObject("Flag", &rail);
  tweens.move(cart, {1.0f, 2.0f, 3.0f}, 0.3);
  tweens.move(flag, {1.0f, 2.0f, 3.0f}, 0.3, TweenSpace::Local);
  frames(4, kFrame);
  const glm::vec3 cartAt = cart.transform().position();
  EXPECT_NEAR(cartAt.x, 1.0f, 1e-4f);
  EXPECT_NEAR(cartAt.y, 2.0f, 1e-4f);
  EXPECT_NEAR(cartAt.z, 3.0f, 1e-4f);
  EXPECT_EQ(flag.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweensTest, NewTweenOfTheSameKindReplacesTheRunningOneFromWhereItIs) {
  bool firstCompleted = false;
  tweens.move(button, {10.0f, 0.0f, 0.0f}, 1.0).onComplete([&] { firstCompleted = true; });
  frames(5, kFrame);
  EXPECT_NEAR(button.transform().position().x, 5.0f, 1e-4f);

  // The new move starts at x = 5 and also ends there, so x must stand still while y climbs. If the
  // first move were still running, x would drift on towards 10.
  tweens.move(button, {5.0f, 10.0f, 0.0f}, 1.0);
  tweens.scaleTo(button, glm::vec3(2.0f), 1.0);  // another kind runs alongside
  // Three tweens were started, but the second move took the first one's place, leaving one move
  // and one scale.
  EXPECT_EQ(tweens.activeCount(), 2u);
  frames(5, kFrame);
  EXPECT_NEAR(button.transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(button.transform().position().y, 5.0f, 1e-4f);
  frames(6, kFrame);
  EXPECT_EQ(button.transform().position(), glm::vec3(5.0f, 10.0f, 0.0f));
  EXPECT_EQ(button.transform().localScale(), glm::vec3(2.0f));
  // Being replaced is not completing, so the first callback must not have run even after its full
  // second has passed.
  EXPECT_FALSE(firstCompleted);
}

TEST_F(TweensTest, FadesBelongToTheImageNotItsObject) {
  // A switch shows one of two faces on the same object.
  auto* on = button.addComponent<Image>();
  auto* off = button.addComponent<Image>();
  tweens.fadeImage(*on, 0.0f, 0.5);
  // Same object and same kind as the fade above, but another image. If fades were matched by
  // object, this call would end the first one.
  tweens.fadeImage(*off, 0.5f, 0.5);
  frames(2, kFrame);
  // The other fade is 0.2 s in at this point and must carry on to 0.5.
  tweens.fadeImage(*on, 1.0f, 0.5);  // replaces the first fade only
  frames(6, kFrame);
  EXPECT_EQ(on->alpha(), 1.0f);
  EXPECT_EQ(off->alpha(), 0.5f);
}

TEST_F(TweensTest, DelayedTweenTakesItsStartWhenTheDelayIsOver) {
  tweens.move(button, {10.0f, 0.0f, 0.0f}, 0.5).delay(0.5);
  frames(3, kFrame);
  EXPECT_EQ(button.transform().position(), glm::vec3(0.0f));
  // A tween that is still waiting out its delay already counts as tweening.
  EXPECT_TRUE(tweens.isTweening(button));
  // Moved by hand during the delay to tell the two possible starts apart. After 0.1 s of a 0.5 s
  // move, starting from 2 gives 2 + 8 * 0.2 = 3.6, while a start taken at the call would give 2.
  button.transform().setPosition({2.0f, 0.0f, 0.0f});
  frames(3, kFrame);  // 0.1 s into the move
  EXPECT_NEAR(button.transform().position().x, 2.0f + 8.0f * 0.2f, 1e-4f);
  frames(4, kFrame);
  EXPECT_EQ(button.transform().position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweensTest, FromTweensShowTheirStartDuringTheDelay) {
  button.transform().setLocalScale(glm::vec3(1.0f));
  tweens.rotateLocal(button, {-90.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.5).delay(1.5);
  // The end value is the scale of 1 set above. It has to be remembered before the start value 0 is
  // shown, or the button would stay at zero size.
  tweens.scaleFrom(button, glm::vec3(0.0f), 1.0).delay(1.5);
  frames(1, kFrame);
  EXPECT_EQ(button.transform().localRotation(), quatFromEuler({-90.0f, 0.0f, 0.0f}));
  EXPECT_EQ(button.transform().localScale(), glm::vec3(0.0f));
  // Brings the total to 3.1 s, past the 3 s that the rotation needs for delay and length together.
  frames(30, kFrame);
  EXPECT_EQ(button.transform().localRotation(), quatFromEuler(glm::vec3(0.0f)));
  EXPECT_EQ(button.transform().localScale(), glm::vec3(1.0f));
}

// From 350 to 10 degrees is 20 degrees through zero, so halfway is 0. Blending the angles as plain
// numbers would pass through 180 instead.
TEST_F(TweensTest, RotationTakesTheShorterWayRound) {
  tweens.rotateLocal(button, {0.0f, 350.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 1.0);
  frames(5, kFrame);
  EXPECT_NEAR(angleBetween(button.transform().localRotation(), quatFromEuler({0.0f, 0.0f, 0.0f})),
              0.0f, 1e-3f);
}

TEST_F(TweensTest, GameTimeTweensHoldAtTimeScaleZeroRealTimeOnesRun) {
  GameObject& popup = world().createObject("aiHelpPopUp");
  world().time().setTimeScale(0.0f);
  tweens.move(button, {10.0f, 0.0f, 0.0f}, 0.5);
  tweens.move(popup, {10.0f, 0.0f, 0.0f}, 0.5).realTime();
  frames(6, kFrame);
  EXPECT_EQ(button.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(popup.transform().position(), glm::vec3(10.0f, 0.0f, 0.0f));
  // A tween held by the time scale is paused, not finished, and resumes once the scale is back at
  // 1.
  EXPECT_TRUE(tweens.isTweening(button));

  world().time().setTimeScale(1.0f);
  frames(6, kFrame);
  EXPECT_EQ(button.transform().position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweensTest, DestroyedTargetsEndSilently) {
  GameObject& menu = world().createObject("Menu");
  GameObject& title = world().createObject("title", &menu);
  auto* overlay = button.addComponent<Image>();
  int completed = 0;
  tweens.move(title, {0.0f, 152.0f, 0.0f}, 1.0).onComplete([&] { ++completed; });
  tweens.fadeImage(*overlay, 0.0f, 1.0).onComplete([&] { ++completed; });
  tweens.scaleTo(button, glm::vec3(2.0f), 1.0).onComplete([&] { ++completed; });
  frames(2, kFrame);
  // The title goes with its parent, while the overlay below is removed as a component from a
  // button that stays. Both ways of losing a target must end the tween without a callback or a
  // logged error.
  world().destroy(menu);
  world().destroy(*overlay);
  frames(12, kFrame);
  EXPECT_EQ(completed, 1);  // only the scale of the object that lives on
  EXPECT_EQ(tweens.activeCount(), 0u);
  EXPECT_TRUE(errors().empty());
}

TEST_F(TweensTest, PunchSwellsAndSettlesBackEvenWhenPunchedAgain) {
  float widest = 0.0f;
  tweens.punchScale(button, {0.5f, 0.5f, 0.0f}, 0.5);
  for (int i = 0; i < 4; ++i) {
    world().frame(1.0 / 60.0);
    // The largest value is kept because the scale may already be falling again by the fourth
    // frame.
    widest = std::max(widest, button.transform().localScale().x);
  }
  EXPECT_GT(widest, 1.45f);
  // The punch amount on z is 0, so that axis must not move at all.
  EXPECT_EQ(button.transform().localScale().z, 1.0f);

  // Tapped again mid-swell: settles back to the size it had, not the swell.
  tweens.punchScale(button, {0.5f, 0.5f, 0.0f}, 0.5);
  // A replacing punch cannot take the current scale as its resting size, as other replacements
  // take their start, or repeated taps would make the button grow.
  frames(40, 1.0 / 60.0);
  EXPECT_EQ(button.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(TweensTest, CancelStopsWhereItIsWithoutCallbacks) {
  auto* image = button.addComponent<Image>();
  bool completed = false;
  tweens.move(button, {10.0f, 0.0f, 0.0f}, 1.0).onComplete([&] { completed = true; });
  tweens.fadeImage(*image, 0.0f, 1.0);
  frames(5, kFrame);
  EXPECT_TRUE(tweens.isTweening(button));
  // Cancelling by object also ends the fade on the object's image, although fades are matched by
  // image when one replaces another.
  tweens.cancel(button);
  EXPECT_FALSE(tweens.isTweening(button));
  // Long enough for both tweens to have finished, so the halfway values below show that they
  // really stopped.
  frames(10, kFrame);
  EXPECT_NEAR(button.transform().position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
  EXPECT_FALSE(completed);
}

TEST_F(TweensTest, CompletionMayStartTheNextTween) {
  tweens.move(button, {1.0f, 0.0f, 0.0f}, 0.2).onComplete([&] {
    // Starts a tween of the same kind on the same object while the finished one is still reporting
    // its completion, so the system must cope with being changed from inside a callback.
    tweens.move(button, {1.0f, 1.0f, 0.0f}, 0.2);
  });
  frames(2, kFrame);
  // Two frames use up the 0.2 s exactly. With y still at 0, the follow-up move has not advanced in
  // the frame that started it.
  EXPECT_EQ(button.transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(tweens.isTweening(button));
  frames(2, kFrame);
  EXPECT_EQ(button.transform().position(), glm::vec3(1.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace cc
