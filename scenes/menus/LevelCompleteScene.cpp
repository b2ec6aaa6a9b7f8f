#include "scenes/menus/MenuScreens.h"

#include <iterator>
#include <string>

#include "level/LevelComplete.h"
#include "level/LevelCompleteCoinCount.h"
#include "menus/FireworkBursts.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/LCMoreGamesOpener.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/ResultParts.h"
#include "social/FBShareHandler.h"

namespace cc::menu {

namespace {

// Three bursts over the park, clear of the title and the card; drawn only,
// the pointer goes through them.
void addFireworks(const UiBuilder& ui) {
  GameObject& sky = ui.world().createObject("Fireworks");
  sky.addComponent<CanvasGroup>()->setBlocksRaycasts(false);
  auto* bursts = sky.addComponent<FireworkBursts>();
  // Round the painted bursts of the sky.
  const glm::vec2 centres[] = {{-485.0f, 60.0f}, {450.0f, 115.0f}, {155.0f, 230.0f}};
  const glm::vec4 colours[] = {
      {1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.45f, 0.55f, 1.0f}, {0.55f, 0.85f, 1.0f, 1.0f}};
  for (size_t burst = 0; burst < std::size(centres); ++burst) {
    for (int spark = 0; spark < bursts->sparksPerBurst; ++spark) {
      const std::string name =
          "Spark" + std::to_string(burst + 1) + "_" + std::to_string(spark + 1);
      Image& image =
          ui.panel(name, &sky, {kCentre, centres[burst], {26.0f, 26.0f}, kBackdropLayer + 1},
                   "star", colours[burst]);
      bursts->sparks.push_back(&image);
    }
  }
}

}  // namespace

void buildLevelComplete(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "complete_background", kDaySky);
  auto* screen = world.createObject("LevelComplete").addComponent<LevelComplete>();
  addFireworks(ui);
  addResultTitle(ui, "Level Complete!", colours.gold);
  const auto values = addResultCard<3>(ui, 50.0f,
                                       {{{"Level score", "LevelScoreTxt"},
                                         {"Total score", "TotalScoreTxt"},
                                         {"Coins", "CoinsTxt"}}});
  screen->levelScoreTxt = values[0];
  screen->totalScoreTxt = values[1];
  screen->totalCoinsTxt = values[2];
  // In the window the coins count up to the new balance.
  if (Text* coins = values[2]) {
    coins->gameObject().addComponent<LevelCompleteCoinCount>()->label = coins;
  }
  addResultButtons(ui, *screen, 230.0f,
                   {{"HomeBtn", "Garage", colours.neutral, "GoToHome", &screen->homeBtn},
                    {"ShareBtn", "Share", colours.blue, "ShareNow", &screen->shareBtn},
                    {"MoreGamesBtn", "More Games", colours.gold, "MoreGames", &screen->mgBtn},
                    {"ContinueBtn", "Continue", colours.go, "ContinueGame", &screen->continueBtn}});
  // The share button also shares the game's link; it pays nothing, since it
  // stays and would pay on every tap.
  if (GameObject* share = screen->shareBtn.get()) share->addComponent<FBShareHandler>();
  // The framework's more-games tile stands at the right of the card while
  // this screen is up.
  world.createObject("LCMoreGamesSpot").addComponent<LCMoreGamesOpener>();
  addPersonalBest(ui);
  addRideReview(ui);
  finishScreen(ui, Music::Silent);
}

}  // namespace cc::menu
