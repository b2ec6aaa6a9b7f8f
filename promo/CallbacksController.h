#pragma once

#include "platform/core/Component.h"
#include "promo/RewardDescType.h"
#include "promo/RewardType.h"

namespace cc {

// The one place every coin the framework pays goes through: rewarded videos,
// the welcome gift, ratings, shares and follows all add to the game's
// balance here.
class CallbacksController : public Component {
  CC_COMPONENT(CallbacksController)
 public:
  static void describe(ClassBuilder<CallbacksController>& c);

  static inline Ref<CallbacksController> instance;

  void awake() override;

  // Adds to "totalMoney"; the kinds say what the coins are for and change
  // nothing. A balance at the int limit stays there.
  void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);
  // Pays the rewarded video started with AdManager::ShowRewardVideo, by the
  // kind and amount the ad manager noted.
  void VideoRewardCallback(bool isRewarded);
};

}  // namespace cc
