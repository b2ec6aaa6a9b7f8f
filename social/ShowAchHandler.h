#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that opens the game-services achievements screen (or asks the player to sign
// in first).
class ShowAchHandler : public Component {
  CC_COMPONENT(ShowAchHandler)
 public:
  static void describe(ClassBuilder<ShowAchHandler>& c);

  void start() override;
  void BuyClicked();
};

}  // namespace cc
