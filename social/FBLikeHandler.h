#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that opens the maker's Facebook page and pays its reward, on every tap:
// it does not look whether the player follows already.
class FBLikeHandler : public Component {
  CC_COMPONENT(FBLikeHandler)
 public:
  static void describe(ClassBuilder<FBLikeHandler>& c);

  int RewardCoins = 0;

  void start() override;
  void BuyClicked();
};

}  // namespace cc
