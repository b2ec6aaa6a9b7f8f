#include "promo/LCMoreGamesOpener.h"

#include "promo/AdManager.h"
#include "promo/LCMoreGames.h"

namespace cc {

namespace {

// The ad manager is optional, as for every screen.
bool entriesKnown() {
  const AdManager* manager = AdManager::instance.get();
  return manager && !manager->MgImgList.empty();
}

bool tilesFilled() {
  const LCMoreGames* tiles = LCMoreGames::instance.get();
  return tiles && tiles->IsCreatedMGList;
}

}  // namespace

void LCMoreGamesOpener::describe(ClassBuilder<LCMoreGamesOpener>&) {}

void LCMoreGamesOpener::start() {
  startRoutine(openWhenKnown());
}

// Known at the screen's start, the entries are shown as they are. Otherwise
// the screen waits for the tiles to be filled, so that the opening takes its
// turn in the rotation as any other.
Routine LCMoreGamesOpener::openWhenKnown() {
  if (!entriesKnown()) co_await waitUntil([] { return tilesFilled(); });
  if (AdManager* manager = AdManager::instance.get()) manager->ShowLCMoreGames();
}

// When the app ends the framework may be gone first: then there is nothing
// left to close.
void LCMoreGamesOpener::onDestroy() {
  AdManager* manager = AdManager::instance.get();
  if (manager && LCMoreGames::instance) manager->HideLCMoreGames();
}

}  // namespace cc
