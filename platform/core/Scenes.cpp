/*
 * Scene indices are list positions, so they stay fixed as scenes are appended; among duplicate
 * names the first wins.
 */
#include "platform/core/Scenes.h"

namespace cc {

int SceneRegistry::add(std::string name, Builder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
  return count() - 1;
}

int SceneRegistry::indexOf(std::string_view name) const {
  for (int i = 0; i < count(); ++i) {
    if (scenes_[i].name == name) return i;
  }
  return -1;
}

}  // namespace cc
