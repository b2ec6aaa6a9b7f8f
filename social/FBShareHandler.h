#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that shares the game's link on Facebook and pays its reward, on every
// tap; unlike the sharing popup it does not mark the game shared.
class FBShareHandler : public Component {
  CC_COMPONENT(FBShareHandler)
 public:
  static void describe(ClassBuilder<FBShareHandler>& c);

  int RewardCoins = 0;

  void start() override;
  void BuyClicked();
};

}  // namespace cc
