#include "menus/FullScreenController.h"
#include "platform/core/DontDestroyOnLoad.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "scenes/menus/MenuScenes.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The ad manager will own this scene; until then it holds what it can and
// opens the menu itself.
void buildStart(World& world) {
  GameObject& root = world.createObject("AppRoot");
  root.addComponent<DontDestroyOnLoad>();
  root.addComponent<FullScreenController>();
  // The one step the ad manager takes over: it opens build position 1 once
  // its menu picture has arrived.
  world.loadScene(scenenames::kMenuBuildIndex);
}

}  // namespace

void addStartScene(SceneRegistry& scenes) {
  scenes.add(scenenames::kStart, buildStart);
}

}  // namespace cc
