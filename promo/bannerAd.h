#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace cc {

class AdMobBanner;

// AdMob's two banners: a standard one along the top of the screen and a
// medium rectangle in the top left corner, one of them showing at a time as
// the screens ask. Optional for the game: callers check `instance` first.
class bannerAd : public Component {
  CC_COMPONENT(bannerAd)
 public:
  static void describe(ClassBuilder<bannerAd>& c);

  static inline Ref<bannerAd> instance;

  std::string bannerId;
  std::shared_ptr<AdMobBanner> adBanner;
  std::shared_ptr<AdMobBanner> adMediumBanner;

  void awake() override;
  void start() override;

  void showBanner();
  void showMediumBanner();
  void HideBanner();
  void HideMediumBanner();
  void DestroyBanner();
  void DestroyMediumBanner();
  void RequestBannerAds();
  void RequestMediumBannerAds();

 private:
  bool hasBanner() const { return adBanner != nullptr; }
  bool hasMediumBanner() const { return adMediumBanner != nullptr; }

  // Counts banner switches: a standard banner due after showBanner's pause
  // stays away when the medium one was asked for meanwhile.
  uint64_t switches_ = 0;
};

}  // namespace cc
