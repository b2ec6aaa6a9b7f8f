#include "promo/AdManager.h"

#include <string>

#include "platform/core/Log.h"

namespace cc {

void AdManager::describe(ClassBuilder<AdManager>& c) {
  c.staticField("instance", &AdManager::instance)
      .op("ShowMoreGames", &AdManager::ShowMoreGames)
      .op("ShowAchievements", &AdManager::ShowAchievements)
      .op("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
}

void AdManager::awake() { instance = this; }

void AdManager::RunActions(PageType page, int level, int score) {
  log().info("RunActions " + std::to_string(static_cast<int>(page)) + " " +
             std::to_string(level) + " " + std::to_string(score));
}

void AdManager::ShowMoreGames() {}
void AdManager::ShowAchievements() {}
void AdManager::ShowLeaderBoards() {}

}  // namespace cc
