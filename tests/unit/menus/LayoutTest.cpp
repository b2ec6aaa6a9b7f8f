// Every screen as a window of a few shapes would show it: no two controls a
// player can touch lie on top of each other, no text lies on a control it
// doesn't belong to, and nothing is cut off by the window's edge. The boxes
// are placed as the window front end places them: the UIRect on the window,
// then the offset and growth of the object and of everything above it.

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "menus/LevelSelection.h"
#include "platform/ads/BannerArea.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuilder.h"
#include "scenes/levels/LevelScenes.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

// The reference shape, a narrow one, a tall one and a very wide one.
const std::vector<glm::vec2> kWindows{
    {1280.0f, 720.0f}, {960.0f, 720.0f}, {1280.0f, 1024.0f}, {2560.0f, 1080.0f}};

struct Box {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  bool overlaps(const Box& other) const {
    // Boxes that only touch don't overlap; half a pixel absorbs rounding.
    const float slack = 0.5f;
    return min.x < other.max.x - slack && other.min.x < max.x - slack &&
           min.y < other.max.y - slack && other.min.y < max.y - slack;
  }
  bool inside(const Box& outer) const {
    return min.x >= outer.min.x - 0.5f && min.y >= outer.min.y - 0.5f &&
           max.x <= outer.max.x + 0.5f && max.y <= outer.max.y + 0.5f;
  }
  bool empty() const { return max.x - min.x < 0.5f || max.y - min.y < 0.5f; }
};

std::string describe(const Box& box) {
  return "(" + std::to_string(int(box.min.x)) + "," + std::to_string(int(box.min.y)) + ")-(" +
         std::to_string(int(box.max.x)) + "," + std::to_string(int(box.max.y)) + ")";
}

// Where the window draws the object's widget: each level of the hierarchy,
// from the object up, moves the box by its local x/y and grows it about its
// own pivot.
Box placedBox(const GameObject& object, const glm::vec2& window) {
  const ScreenRect rect = object.getComponent<UIRect>()->rectOn(window);
  Box box{rect.min, rect.max()};
  const float scale = UIRect::scaleFor(window);
  for (const GameObject* level = &object; level; level = level->parent()) {
    glm::vec2 pivot = window * 0.5f;
    if (const UIRect* own = level->getComponent<UIRect>()) {
      const ScreenRect placed = own->rectOn(window);
      pivot = placed.min + own->pivot() * placed.size;
    }
    const glm::vec2 offset = glm::vec2(level->transform().localPosition()) * scale;
    const glm::vec2 growth = glm::vec2(level->transform().localScale());
    box.min = pivot + offset + (box.min - pivot) * growth;
    box.max = pivot + offset + (box.max - pivot) * growth;
  }
  return box;
}

bool isControl(const GameObject& object) {
  const Button* button = object.getComponent<Button>();
  const BoxCollider* tapArea = object.getComponent<BoxCollider>();
  return (button && button->enabled()) || object.getComponent<Slider>() ||
         (tapArea && tapArea->enabled());
}

bool insideAControl(const GameObject& object) {
  for (const GameObject* level = &object; level; level = level->parent()) {
    if (isControl(*level)) return true;
  }
  return false;
}

struct Widget {
  const GameObject* object;
  Box box;
};

// What a player sees of a screen from `lowestLayer` up: the controls, and
// the texts that are not a control's caption.
struct Shown {
  std::vector<Widget> controls;
  std::vector<Widget> texts;
};

Shown shownOn(const World& world, const glm::vec2& window, int lowestLayer) {
  Shown shown;
  for (const GameObject* object : world.objects()) {
    const UIRect* rect = object->getComponent<UIRect>();
    if (!object->activeInHierarchy() || !rect || rect->layer() < lowestLayer) continue;
    if (CanvasGroup::effectiveAlpha(*object) < 0.01f) continue;
    const Box box = placedBox(*object, window);
    if (box.empty()) continue;
    if (isControl(*object)) {
      shown.controls.push_back({object, box});
    } else if (const Text* text = object->getComponent<Text>();
               text && !text->text().empty() && !insideAControl(*object)) {
      shown.texts.push_back({object, box});
    }
  }
  return shown;
}

// A screen, and what the player does on it before it is looked at.
struct ScreenState {
  const char* name;
  const char* scene;
  std::function<void(MenuGame&)> act;
  // A popup covers what lies under it: only its own layers count.
  int lowestLayer = 0;
  // The banner that hangs over the screen (drawn above everything), and
  // whether the screen asks for it itself rather than keeping the one the
  // screen before it showed.
  VisibleBanner banner = VisibleBanner::Standard;
  bool asksForBanner = true;
};

void settle(MenuGame& game) {
  // Past every opening animation of the menus (the slowest ends at 3 s).
  game.advance(3.5);
}

const std::vector<ScreenState>& screenStates() {
  static const std::vector<ScreenState> states{
      {"main menu", "Menu", settle},
      {"quit page", "Menu",
       [](MenuGame& game) {
         settle(game);
         game.click("QuitBtn");
         game.frame();
       },
       ui::kPopupLayer - 1},
      {"exit popup", "Menu",
       [](MenuGame& game) {
         settle(game);
         // The game's own exit question is the offline one.
         game.services().setReachability(Reachability::NotReachable);
         game.pressBack();
       },
       ui::kPopupLayer},
      {"level selection", "LevelSelection", settle},
      {"level selection, last page", "LevelSelection",
       [](MenuGame& game) {
         game.click("NextBtn");
         game.click("NextBtn");
         settle(game);
       }},
      {"garage", "CoasterSelection", settle},
      {"garage, a car to buy", "CoasterSelection",
       [](MenuGame& game) {
         game.click("NextBtn");
         settle(game);
       }},
      {"garage, quit page", "CoasterSelection",
       [](MenuGame& game) {
         settle(game);
         game.click("ExitBtn");
         game.frame();
       },
       ui::kPopupLayer - 1},
      // Reached from the menu or the garage, under their standard banner.
      {"settings", "Settings", settle, 0, VisibleBanner::Standard, false},
      {"level complete", "LevelComplete", settle, 0, VisibleBanner::Medium},
      {"level failed", "LevelFailed", settle, 0, VisibleBanner::Medium},
  };
  return states;
}

std::string sizeName(const glm::vec2& window) {
  return std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
}

void expectTidy(const Shown& shown, const glm::vec2& window, const std::string& where) {
  const Box screen{{0.0f, 0.0f}, window};
  for (size_t i = 0; i < shown.controls.size(); ++i) {
    const Widget& a = shown.controls[i];
    // Wholly off the window is not shown (the level strip's other pages);
    // partly off is cut off.
    if (!a.box.overlaps(screen)) continue;
    EXPECT_TRUE(a.box.inside(screen))
        << where << ": " << a.object->name() << " is cut off at " << describe(a.box);
    for (size_t j = i + 1; j < shown.controls.size(); ++j) {
      const Widget& b = shown.controls[j];
      EXPECT_FALSE(a.box.overlaps(b.box))
          << where << ": " << a.object->name() << " " << describe(a.box) << " lies on "
          << b.object->name() << " " << describe(b.box);
    }
  }
  for (const Widget& text : shown.texts) {
    if (!text.box.overlaps(screen)) continue;
    EXPECT_TRUE(text.box.inside(screen))
        << where << ": " << text.object->name() << " is cut off at " << describe(text.box);
    for (const Widget& control : shown.controls) {
      EXPECT_FALSE(text.box.overlaps(control.box))
          << where << ": text " << text.object->name() << " " << describe(text.box) << " runs into "
          << control.object->name() << " " << describe(control.box);
    }
  }
}

Box bannerBox(VisibleBanner banner, const glm::vec2& window) {
  const ScreenRect area =
      banner == VisibleBanner::Medium ? mediumBannerArea(window) : standardBannerArea(window);
  return {area.min, area.max()};
}

// A banner covers what lies under it: no control may be there.
void expectClearOfBanner(const Shown& shown, VisibleBanner banner, const glm::vec2& window,
                         const std::string& where) {
  if (banner == VisibleBanner::None) return;
  const Box area = bannerBox(banner, window);
  for (const Widget& control : shown.controls) {
    EXPECT_FALSE(control.box.overlaps(area))
        << where << ": " << control.object->name() << " " << describe(control.box)
        << " lies under the " << (banner == VisibleBanner::Medium ? "medium" : "standard")
        << " banner " << describe(area);
  }
}

class MenuLayout : public MenuGame {
 protected:
  void open(const ScreenState& state) {
    store().setInt(keys::unlockLevels, 4);
    store().setInt(keys::totalMoney, 12500);
    MenuGame::open(state.scene);
    state.act(*this);
  }
};

TEST_F(MenuLayout, ControlsAndTextsKeepApartAndInsideEveryWindow) {
  for (const ScreenState& state : screenStates()) {
    open(state);
    ASSERT_EQ(errorText(), "") << state.name;
    if (state.asksForBanner) {
      EXPECT_EQ(ads().visibleBanner(), state.banner) << state.name;
    }
    for (const glm::vec2& window : kWindows) {
      const Shown shown = shownOn(world(), window, state.lowestLayer);
      EXPECT_FALSE(shown.controls.empty()) << state.name;
      const std::string where = std::string(state.name) + " at " + sizeName(window);
      expectTidy(shown, window, where);
      expectClearOfBanner(shown, state.banner, window, where);
    }
  }
}

// However wide the window, the level strip shows one page: every level
// button on screen belongs to the page the player is on.
TEST_F(MenuLayout, OnlyThePageShownIsOnScreen) {
  const Box widest{{0.0f, 0.0f}, kWindows.back()};
  for (int page = 0; page < 3; ++page) {
    open({"level page", "LevelSelection", [page](MenuGame& game) {
            for (int press = 0; press < page; ++press) game.click("NextBtn");
            settle(game);
          }});
    const LevelSelection& screen = component<LevelSelection>();
    for (size_t i = 0; i < screen.levels.size(); ++i) {
      const GameObject* button = screen.levels[i].get();
      ASSERT_NE(button, nullptr);
      const bool onPage = static_cast<int>(i) / 5 == page;
      EXPECT_EQ(placedBox(*button, widest.max).overlaps(widest), onPage)
          << "page " << page + 1 << ", level " << i + 1;
    }
  }
}

// The ride's screens, built from a real level with a track switch and a
// countdown, everything that can show at once shown.
class HudLayout : public ::testing::Test, public test::WorldHarness {
 protected:
  static constexpr int kLevelWithEverything = 2;

  HudLayout() {
    registerGameClasses();
    registerLevelClasses();
    addLevelScenes(scenes());
    launch();
    LevelSelection::selectedLevel = kLevelWithEverything;
    world().openScene(kLevelWithEverything - 1);
  }

  void show(const std::string& name, bool shown) {
    GameObject* object = world().findIncludingInactive(name);
    ASSERT_NE(object, nullptr) << name;
    object->setActive(shown);
  }
};

TEST_F(HudLayout, RideControlsHelpAndPausePageKeepApartAndInsideEveryWindow) {
  for (const char* name : {"HUD", "timer", "handAnimation", "handStopAnimation",
                           "trackSwitchHandAnim", names::kSwitchButton}) {
    show(name, true);
  }
  show("pausePage", false);
  // A ride shows the standard banner, the pause page the medium one.
  for (const glm::vec2& window : kWindows) {
    const Shown ride = shownOn(world(), window, 0);
    EXPECT_GE(ride.controls.size(), 4u);
    expectTidy(ride, window, "ride at " + sizeName(window));
    expectClearOfBanner(ride, VisibleBanner::Standard, window, "ride at " + sizeName(window));
  }
  show("pausePage", true);
  for (const glm::vec2& window : kWindows) {
    const Shown paused = shownOn(world(), window, ui::kPopupLayer);
    EXPECT_EQ(paused.controls.size(), 4u);
    expectTidy(paused, window, "pause page at " + sizeName(window));
    expectClearOfBanner(paused, VisibleBanner::Medium, window, "pause page at " + sizeName(window));
  }
}

// The ride's gauge is read at a glance during the ride: it hides no control
// and keeps out from under the ride's banner, at every window size.
TEST_F(HudLayout, TheRideGaugeCoversNoControlNorTheBanner) {
  for (const char* name : {"HUD", "timer", names::kSwitchButton}) show(name, true);
  show("pausePage", false);
  const GameObject& gauge = object("RideGaugeCard");
  ASSERT_TRUE(gauge.activeInHierarchy());
  for (const glm::vec2& window : kWindows) {
    const std::string where = "gauge at " + sizeName(window);
    const Box box = placedBox(gauge, window);
    EXPECT_TRUE(box.inside({{0.0f, 0.0f}, window})) << where << " " << describe(box);
    for (const Widget& control : shownOn(world(), window, 0).controls) {
      EXPECT_FALSE(box.overlaps(control.box)) << where << ": lies on " << control.object->name();
    }
    EXPECT_FALSE(box.overlaps(bannerBox(VisibleBanner::Standard, window))) << where;
  }
}

}  // namespace
}  // namespace cc::menutest
