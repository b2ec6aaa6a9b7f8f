#include "promo/bannerAd.h"

#include "platform/core/Log.h"

namespace cc {

void bannerAd::describe(ClassBuilder<bannerAd>& c) {
  c.staticField("instance", &bannerAd::instance)
      .op("showBanner", &bannerAd::showBanner)
      .op("showMediumBanner", &bannerAd::showMediumBanner);
}

void bannerAd::awake() { instance = this; }

void bannerAd::showBanner() { log().info("showBanner"); }

void bannerAd::showMediumBanner() { log().info("showMediumBanner"); }

}  // namespace cc
