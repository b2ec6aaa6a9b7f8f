#pragma once

#include "platform/core/Component.h"

namespace cc {

// A button that opens the maker's YouTube channel and pays its reward, on every
// tap: it does not look whether the player subscribed already.
class YoutubeSubscribeHandler : public Component {
  CC_COMPONENT(YoutubeSubscribeHandler)
 public:
  static void describe(ClassBuilder<YoutubeSubscribeHandler>& c);

  int RewardCoins = 0;

  void start() override;
  void BuyClicked();
};

}  // namespace cc
