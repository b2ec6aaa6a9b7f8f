#include "promo/LCMoreGamesOpener.h"

#include "promo/AdManager.h"
#include "promo/LCMoreGames.h"

namespace cc {

void LCMoreGamesOpener::describe(ClassBuilder<LCMoreGamesOpener>&) {}

// The ad manager is optional, as for every screen.
void LCMoreGamesOpener::start() {
  if (AdManager* manager = AdManager::instance.get()) manager->ShowLCMoreGames();
}

// When the app ends the framework may be gone first: then there is nothing
// left to close.
void LCMoreGamesOpener::onDestroy() {
  AdManager* manager = AdManager::instance.get();
  if (manager && LCMoreGames::instance) manager->HideLCMoreGames();
}

}  // namespace cc
