#include "menus/LevelSelection.h"

namespace cc {

void LevelSelection::describe(ClassBuilder<LevelSelection>& c) {
  c.staticField("selectedLevel", &LevelSelection::selectedLevel)
      .staticField("_instance", &LevelSelection::_instance);
}

}  // namespace cc
