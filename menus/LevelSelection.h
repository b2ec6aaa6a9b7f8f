#pragma once

#include "platform/core/Component.h"

namespace cc {

// The level selection screen. Its static selectedLevel is the level chosen
// last in this run (0 until one is chosen); the level scenes set themselves
// up from it and completion advances it.
class LevelSelection : public Component {
  CC_COMPONENT(LevelSelection)
 public:
  static void describe(ClassBuilder<LevelSelection>& c);

  static inline int selectedLevel = 0;
  static inline Ref<LevelSelection> _instance;
};

}  // namespace cc
