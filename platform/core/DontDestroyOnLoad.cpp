/*
 * Has the world keep this component's object across scene loads, starting at awake.
 */
#include "platform/core/DontDestroyOnLoad.h"

#include "platform/core/World.h"

namespace cc {

void DontDestroyOnLoad::awake() {
  world().keepAcrossLoads(gameObject());
}

}  // namespace cc
