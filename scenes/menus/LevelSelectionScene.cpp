#include "scenes/menus/MenuScreens.h"

#include <string>

#include "menus/BestTimeLabel.h"
#include "menus/LevelSelection.h"
#include "menus/LoadCurrentLevel.h"
#include "menus/LockedLevelNudge.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/menus/MenuParts.h"
#include "state/GameRules.h"

namespace cc::menu {

namespace {

constexpr int kLevelsPerPage = 5;

// The strip's pages lie this far apart: wider than any window, so that only
// the page shown is on screen, whatever the window's shape.
constexpr float kPageWidth = 1920.0f;
constexpr glm::vec2 kLevelTile{160.0f, 160.0f};
constexpr float kLevelSpacing = 196.0f;
constexpr float kLevelRowY = -16.0f;

Place levelTilePlace(int level) {
  const int page = (level - 1) / kLevelsPerPage;
  const int slot = (level - 1) % kLevelsPerPage;
  const float x = page * kPageWidth + (slot - (kLevelsPerPage - 1) * 0.5f) * kLevelSpacing;
  return {kCentre, {x, kLevelRowY}, kLevelTile, kScreenLayer};
}

GameObject& addLevelButton(const UiBuilder& ui, GameObject& strip, int level) {
  const std::string number = std::to_string(level);
  GameObject& levelButton = ui.face("LevelBtn" + number, &strip, levelTilePlace(level),
                                    "level_button", ui.palette().blue, number, 72);
  // Every tap area is live, so that a tap on a locked level is answered
  // ("Locked"). A trigger: it never pushes anything.
  levelButton.addComponent<BoxCollider>()->isTrigger = true;
  levelButton.addComponent<LoadCurrentLevel>()->currentLevel = level;
  return levelButton;
}

// Under the tile, sliding with its page: the level's best time, once it
// has one.
void addBestTime(const UiBuilder& ui, GameObject& strip, int level) {
  Place place = levelTilePlace(level);
  place.position.y -= kLevelTile.y * 0.5f + 26.0f;
  place.size = {kLevelSpacing - 12.0f, 34.0f};
  auto* best = ui.world()
                   .createObject("BestTime" + std::to_string(level), &strip)
                   .addComponent<BestTimeLabel>();
  best->level = level;
  best->label =
      &ui.pill("BestTimeTxt" + std::to_string(level), &strip, place, "", {22, ui.palette().gold});
}

// Opaque, so that the number of a level still to come stays a surprise.
GameObject& addLevelLock(const UiBuilder& ui, GameObject& levelButton, int level) {
  Place cover = levelTilePlace(level);
  cover.layer = kOverlayLayer;
  return ui
      .panel("LevelLock" + std::to_string(level), &levelButton, cover, "lock",
             ui.palette().lockCover)
      .gameObject();
}

// A tap on a locked tile rattles its lock and says which level opens it.
void addLockedNudge(const UiBuilder& ui, GameObject& strip, GameObject& levelButton,
                    GameObject& lock, int level) {
  Place place = levelTilePlace(level);
  place.position.y -= kLevelTile.y * 0.5f + 74.0f;
  place.size = {kLevelSpacing + 40.0f, 40.0f};
  place.layer = kOverlayLayer;
  GameObject& note =
      ui.pill("LockedNote" + std::to_string(level), &strip, place,
              "Finish level " + std::to_string(level - 1) + " first", {22, ui.palette().ink})
          .gameObject();
  // Words only: a tap goes through to what lies under them.
  note.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  note.setActive(false);
  auto* nudge = levelButton.addComponent<LockedLevelNudge>();
  nudge->level = level;
  nudge->lock = &lock;
  nudge->note = &note;
}

// Each page says which levels it holds; the heading slides with its page.
void addPageHeading(const UiBuilder& ui, GameObject& strip, int page) {
  const int first = page * kLevelsPerPage + 1;
  const int last = first + kLevelsPerPage - 1;
  ui.label("PageHeading" + std::to_string(page + 1), &strip,
           {kCentre, {page * kPageWidth, kLevelRowY + 140.0f}, {600.0f, 60.0f}, kScreenLayer},
           "Levels " + std::to_string(first) + "\u2013" + std::to_string(last),
           {36, ui.palette().ink});
}

}  // namespace

void buildLevelSelection(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "levels_background", kSunsetSky);
  auto* screen = world.createObject("LevelSelection").addComponent<LevelSelection>();
  ui.label("Title", nullptr, screenTitle(560.0f), "Choose a Ride", {kTitleText, colours.ink});
  screen->totalCoinsTxt = &addCoinBalance(ui);

  GameObject& strip = world.createObject("AllLevels");
  screen->allLevels = &strip;
  const int pages = (rules::kLevelCount + kLevelsPerPage - 1) / kLevelsPerPage;
  for (int page = 0; page < pages; ++page) {
    addPageHeading(ui, strip, page);
    screen->posses.push_back(-page * kPageWidth);
  }
  for (int level = 1; level <= rules::kLevelCount; ++level) {
    GameObject& levelButton = addLevelButton(ui, strip, level);
    screen->levels.push_back(&levelButton);
    GameObject& lock = addLevelLock(ui, levelButton, level);
    screen->levelsL.push_back(&lock);
    addLockedNudge(ui, strip, levelButton, lock, level);
    addBestTime(ui, strip, level);
  }

  ui.button("PrevBtn", nullptr, sideArrow(kLeft, kLevelRowY), "<", colours.blue, *screen,
            "preLevels", Value::none(), kHeadingText);
  ui.button("NextBtn", nullptr, sideArrow(kRight, kLevelRowY), ">", colours.blue, *screen,
            "nextLevels", Value::none(), kHeadingText);
  ui.button("BackBtn", nullptr, topBarSlot(0), "Back", colours.neutral, *screen, "LoadMenu");
  ui.button("MoreGamesBtn", nullptr, bottomRightCorner(), "More Games", colours.gold, *screen,
            "MoreGames");
  finishScreen(ui, Music::Plays);
}

}  // namespace cc::menu
