#pragma once

#include "platform/core/Component.h"

namespace cc {

// The banner component of the ad adapter. Optional for the game: callers
// check `instance` first. The framework fills it in.
class bannerAd : public Component {
  CC_COMPONENT(bannerAd)
 public:
  static void describe(ClassBuilder<bannerAd>& c);

  static inline Ref<bannerAd> instance;

  void awake() override;
  void showBanner();
  void showMediumBanner();
};

}  // namespace cc
