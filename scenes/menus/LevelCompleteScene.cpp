#include "scenes/menus/MenuScreens.h"

#include "level/LevelComplete.h"
#include "platform/core/World.h"
#include "promo/LCMoreGamesOpener.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/ResultParts.h"
#include "social/FBShareHandler.h"

namespace cc::menu {

void buildLevelComplete(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "complete_background", kDaySky);
  auto* screen = world.createObject("LevelComplete").addComponent<LevelComplete>();
  addResultTitle(ui, "Level Complete!", colours.gold);
  const auto values = addResultCard<3>(ui, 50.0f,
                                       {{{"Level score", "LevelScoreTxt"},
                                         {"Total score", "TotalScoreTxt"},
                                         {"Coins", "CoinsTxt"}}});
  screen->levelScoreTxt = values[0];
  screen->totalScoreTxt = values[1];
  screen->totalCoinsTxt = values[2];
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
