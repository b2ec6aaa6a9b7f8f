/*
 * Creates two AdMob banners from one bannerId, loads both at start and keeps them hidden until one
 * is asked for. Showing either hides the other; the standard one appears only after a short pause,
 * and switches_ tells its timer whether the request still holds. Show and hide skip a banner that
 * is not there.
 */
#include "promo/bannerAd.h"

#include "platform/ads/AdMobClient.h"
#include "platform/ads/AdNetworkSystem.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace cc {

namespace {
constexpr double kStandardBannerPause = 0.2;
}  // namespace

void bannerAd::describe(ClassBuilder<bannerAd>& c) {
  c.staticField("instance", &bannerAd::instance)
      .field("bannerId", &bannerAd::bannerId)
      .property("adBanner", &bannerAd::hasBanner)
      .property("adMediumBanner", &bannerAd::hasMediumBanner)
      .op("showBanner", &bannerAd::showBanner)
      .op("showMediumBanner", &bannerAd::showMediumBanner)
      .op("HideBanner", &bannerAd::HideBanner)
      .op("HideMediumBanner", &bannerAd::HideMediumBanner)
      .op("DestroyBanner", &bannerAd::DestroyBanner)
      .op("DestroyMediumBanner", &bannerAd::DestroyMediumBanner)
      .op("RequestBannerAds", &bannerAd::RequestBannerAds)
      .op("RequestMediumBannerAds", &bannerAd::RequestMediumBannerAds);
}

void bannerAd::awake() {
  instance = this;
  (void)world().system<AdNetworkSystem>();
}

void bannerAd::start() {
  RequestMediumBannerAds();
  RequestBannerAds();
  // Hiding has to follow the requests: before them both pointers are null and the hide calls would
  // do nothing.
  HideMediumBanner();
  HideBanner();
}

void bannerAd::RequestBannerAds() {
  adBanner = world().system<AdNetworkSystem>().networks().admob().createBanner(
      bannerId, AdSize::banner(), AdPosition::Top);
  adBanner->load(AdRequest{});
}

void bannerAd::RequestMediumBannerAds() {
  adMediumBanner = world().system<AdNetworkSystem>().networks().admob().createBanner(
      bannerId, AdSize::mediumRectangle(), AdPosition::TopLeft);
  adMediumBanner->load(AdRequest{});
}

void bannerAd::showBanner() {
  log().info("showBanner");
  HideMediumBanner();
  const uint64_t asked = ++switches_;
  world().timers().schedule(
      *this,
      [this, asked] {
        // If showBanner raised the count to 1 and showMediumBanner then made it 2, asked is still
        // 1 and this timer does nothing. The pointer is tested here because DestroyBanner may have
        // cleared it during the pause.
        if (asked == switches_ && adBanner) adBanner->show();
      },
      world().time().time() + kStandardBannerPause);
}

void bannerAd::showMediumBanner() {
  log().info("showMediumBanner");
  // Outdates a pending showBanner timer, which hiding the banner alone would not stop.
  ++switches_;
  HideBanner();
  if (adMediumBanner) adMediumBanner->show();
}

void bannerAd::HideBanner() {
  if (adBanner) adBanner->hide();
}

void bannerAd::HideMediumBanner() {
  if (adMediumBanner) adMediumBanner->hide();
}

void bannerAd::DestroyBanner() {
  if (!adBanner) return;
  adBanner->destroy();
  // Once null, the banner is skipped by later show and hide calls.
  adBanner = nullptr;
}

void bannerAd::DestroyMediumBanner() {
  if (!adMediumBanner) return;
  adMediumBanner->destroy();
  adMediumBanner = nullptr;
}

}  // namespace cc
