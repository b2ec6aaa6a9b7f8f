#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that opens the maker's Instagram account and pays its reward, on every
// tap: it does not look whether the player follows already.
class InstagramFollowHandler : public Component {
  CC_COMPONENT(InstagramFollowHandler)
 public:
  static void describe(ClassBuilder<InstagramFollowHandler>& c);

  int RewardCoins = 0;

  void start() override;
  void BuyClicked();
};

}  // namespace cc
