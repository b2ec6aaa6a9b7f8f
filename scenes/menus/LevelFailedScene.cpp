#include "scenes/menus/MenuScreens.h"

#include "level/LevelFailed.h"
#include "platform/core/World.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/ResultParts.h"

namespace cc::menu {

void buildLevelFailed(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "failed_background", kSunsetSky);
  auto* screen = world.createObject("LevelFailed").addComponent<LevelFailed>();
  // White: red letters would sink into the sunset.
  addResultTitle(ui, "Level Failed", colours.ink);
  const auto values =
      addResultCard<2>(ui, 50.0f, {{{"Total score", "TotalScoreTxt"}, {"Coins", "CoinsTxt"}}});
  screen->totalScoreTxt = values[0];
  screen->totalCoinsTxt = values[1];
  addResultButtons(ui, *screen, 250.0f,
                   {{"HomeBtn", "Garage", colours.neutral, "GoToHome", &screen->homeBtn},
                    {"MoreGamesBtn", "More Games", colours.gold, "MoreGames", &screen->mgBtn},
                    {"RetryBtn", "Retry", colours.go, "RetryGame", &screen->retryBtn}});
  addRideReview(ui);
  finishScreen(ui, Music::Silent);
}

}  // namespace cc::menu
