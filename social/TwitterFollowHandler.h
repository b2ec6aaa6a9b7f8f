#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that opens the maker's Twitter account and pays its reward, on every
// tap: it does not look whether the player follows already.
class TwitterFollowHandler : public Component {
  CC_COMPONENT(TwitterFollowHandler)
 public:
  static void describe(ClassBuilder<TwitterFollowHandler>& c);

  int RewardCoins = 0;

  void start() override;
  void BuyClicked();
};

}  // namespace cc
