#pragma once

#include "platform/core/Component.h"

namespace cc {

// A level button of the level selection strip. A tap on an open level makes
// it the selected level and goes through the loading screen to its scene; a
// tap on a locked one is refused.
class LoadCurrentLevel : public Component {
  CC_COMPONENT(LoadCurrentLevel)
 public:
  static void describe(ClassBuilder<LoadCurrentLevel>& c);

  // The button's level number, 1-based.
  int currentLevel = 1;

  void onTap() override;
  bool answersTaps() const override { return true; }
  void LoadNext();
};

}  // namespace cc
