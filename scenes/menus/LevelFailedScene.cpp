#include "scenes/menus/MenuScreens.h"

#include <string>
#include <string_view>

#include "level/LevelFailed.h"
#include "platform/core/World.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/ResultParts.h"
#include "state/FailureCause.h"

namespace cc::menu {

namespace {

// Why the ride was lost, under the results (clear of the banner in the top
// left corner): the ride that just ended told it
// (it is not saved), so a screen opened any other way shows no line.
void addFailureReason(const UiBuilder& ui) {
  const std::string_view reason = failureExplanation(LastFailure::cause());
  if (reason.empty()) return;
  ui.pill("FailureReasonTxt", nullptr, {kCentre, {0.0f, -84.0f}, {940.0f, 56.0f}, kScreenLayer},
          std::string(reason), {30, ui.palette().gold});
}

}  // namespace

void buildLevelFailed(World& world) {
  const UiBuilder ui(world);
  const Palette& colours = ui.palette();
  openScreen(ui, "failed_background", kSunsetSky);
  auto* screen = world.createObject("LevelFailed").addComponent<LevelFailed>();
  // White: red letters would sink into the sunset.
  addResultTitle(ui, "Level Failed", colours.ink);
  addFailureReason(ui);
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
