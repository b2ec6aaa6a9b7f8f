/*
 * Checks a tapped level against the stored unlock count, records it as the selected level and,
 * after a short delay under the screen cover, opens the loading scene.
 */
#include "menus/LoadCurrentLevel.h"

#include <string>

#include "menus/BgFade.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {
constexpr double kFadeToLoadDelay = 0.3;
}  // namespace

void LoadCurrentLevel::describe(ClassBuilder<LoadCurrentLevel>& c) {
  c.field("currentLevel", &LoadCurrentLevel::currentLevel)
      .op("LoadNext", &LoadCurrentLevel::LoadNext);
}

void LoadCurrentLevel::onTap() {
  log().info("MouseDownnnnnnnnnnn");
  // With 4 stored, level 4 passes and level 5 is refused.
  if (world().store().getInt(keys::unlockLevels) < currentLevel) {
    log().info("Locked");
    return;
  }
  const std::string number = std::to_string(currentLevel);
  log().info("gamobjec " + number);
  LevelSelection::selectedLevel = currentLevel;
  log().info("Level" + number);
  // A level tap plays no click.
  BgFade::coverScreen(*this);
  invoke("LoadNext", kFadeToLoadDelay);
}

void LoadCurrentLevel::LoadNext() {
  // Written before the loading scene opens, because Loading replaces an empty name with the menu
  // when it starts.
  Loading::nextlevel = scenenames::level(LevelSelection::selectedLevel);
  world().loadScene(scenenames::kLoading);
}

}  // namespace cc
