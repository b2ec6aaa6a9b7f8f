/*
 * Builds the promotion part of the framework's persistent object in code: the configuration
 * reader, an advertisement page over a shaded cover, and a panel with a pile of game tiles. Each
 * builder lays out its widgets, puts the controlling component on the page or panel object, then
 * wires taps to that component by handler name and gives it pointers to the widgets it drives.
 * When a page shows and which picture it carries is left to those components.
 */
#include "scenes/framework/PromotionPages.h"

#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/CommonDocument.h"
#include "promo/LCMoreGames.h"
#include "promo/LCMoreGamesOpener.h"
#include "promo/MenuAdPage.h"
#include "promo/XMLReader.h"
#include "scenes/UiBuilder.h"

namespace cc {

namespace {

using ui::kActionText;
using ui::kButtonText;
using ui::kCentre;
using ui::kRight;
using ui::Place;
using ui::UiBuilder;

// The menu advertisement's picture is drawn at 16:9, the shape the maker's
// pictures have; the more-games pictures are square.
constexpr glm::vec2 kMenuAdPicture{800.0f, 450.0f};
constexpr float kMenuAdFrame = 24.0f;
constexpr float kCloseButtonSide = 64.0f;

// The more-games panel stands at the right of the level-complete screen,
// beside its result card.
constexpr glm::vec2 kPanelCentre{-180.0f, 50.0f};
constexpr glm::vec2 kPanelSize{260.0f, 320.0f};
constexpr float kTileSide = 210.0f;

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Uses four layers in a row: the shade on `layer`, then the frame, the picture and the close
// button on `layer` + 3. The button must stay above the picture, which takes taps over its whole
// area.
void addMenuAdPage(const UiBuilder& ui, GameObject& root, int layer) {
  const ui::Palette& colours = ui.palette();
  GameObject& page = ui.cover("MenuAdPage", &root, layer, colours.shade);
  // The frame leaves a border of 24 on each side, so the 800 by 450 picture gets an 848 by 498
  // panel.
  ui.panel("MenuAdFrame", &page,
           {kCentre, {0.0f, 0.0f}, kMenuAdPicture + 2.0f * kMenuAdFrame, layer + 1}, "panel",
           colours.panel);
  auto* adPage = page.addComponent<MenuAdPage>();
  // Transparent until the page fades it in.
  Image& picture = ui.panel("MenuAdImg", &page, {kCentre, {0.0f, 0.0f}, kMenuAdPicture, layer + 2},
                            "", {1.0f, 1.0f, 1.0f, 0.0f});
  picture.gameObject().addComponent<Button>()->addListener(Ref<Component>(adPage), "MenuAdClick");
  // The button's centre lies just outside the picture's corner, at (400 + 6, 225 + 6) = (406,
  // 231). With a side of 64 it reaches x = 438, which is 14 past the frame's edge at 424.
  const glm::vec2 corner = kMenuAdPicture * 0.5f + kMenuAdFrame * 0.25f;
  GameObject& close =
      ui.button("CloseBtn", &page, {kCentre, corner, glm::vec2(kCloseButtonSide), layer + 3}, "X",
                colours.danger, *adPage, "Close", Value::none(), kActionText);
  adPage->MenuAdImg = &picture;
  adPage->CloseBtn = &close;
}

void addMoreGamesPanel(const UiBuilder& ui, GameObject& root, int layer) {
  const ui::Palette& colours = ui.palette();
  GameObject& panel = ui.panel("LCMoreGames", &root, {kRight, kPanelCentre, kPanelSize, layer},
                               "panel", colours.panel)
                          .gameObject();
  auto* tiles = panel.addComponent<LCMoreGames>();
  ui.label("LCMoreGamesTitle", &panel,
           {kRight,
            kPanelCentre + glm::vec2(0.0f, kPanelSize.y * 0.5f - 36.0f),
            {kPanelSize.x - 20.0f, 44.0f},
            layer + 1},
           "More Games", {kButtonText, colours.gold});
  // The tiles share this one place and cover each other, so only one should be active at a time.
  // Centred at y = 50 - 22 = 28, a tile reaches up to 133 and clears the title, whose lower edge
  // is at 174 - 22 = 152.
  const Place tilePlace{kRight, kPanelCentre - glm::vec2(0.0f, 22.0f), glm::vec2(kTileSide),
                        layer + 1};
  // One tile for every entry the configuration can name; until its picture
  // arrives a tile shows the more-games sign.
  for (int i = 0; i < kMostMoreGames; ++i) {
    GameObject& tile = ui.widget("MGTile" + std::to_string(i), &panel, tilePlace);
    ui.image(tile, "more_games", colours.blue);
    // The bound number equals the tile's index in MGList, because the list is filled in loop
    // order; keep the two in step.
    tile.addComponent<Button>()->addListener(Ref<Component>(tiles), "MGBtnClick", Value::of(i));
    tile.setActive(false);
    tiles->MGList.emplace_back(&tile);
  }
}

}  // namespace

void addPromotionPages(const UiBuilder& ui, GameObject& root, int pageLayer, int panelLayer) {
  root.addComponent<XMLReader>();
  addMenuAdPage(ui, root, pageLayer);
  addMoreGamesPanel(ui, root, panelLayer);
}

void registerPromotionClasses() {
  registerClass<XMLReader>();
  registerClass<MenuAdPage>();
  registerClass<LCMoreGames>();
  registerClass<LCMoreGamesOpener>();
}

}  // namespace cc
