#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that opens the game-services leaderboard screen (or asks the player to sign
// in first).
class ShowLBHandler : public Component {
  CC_COMPONENT(ShowLBHandler)
 public:
  static void describe(ClassBuilder<ShowLBHandler>& c);

  void start() override;
  void BuyClicked();
};

}  // namespace cc
