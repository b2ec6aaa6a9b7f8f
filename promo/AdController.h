#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/VendorAdsClient.h"
#include "platform/core/Component.h"

namespace cc {

class AdMobInterstitial;
class AdNetworks;
struct AdMobReward;
struct IronSourceError;

// The ad networks behind one set of operations: AdMob, ironSource and the
// engine vendor's network, for interstitials and rewarded videos. The ad
// manager picks a network by its rotation; each show operation falls back
// to the other networks when its own has nothing loaded, and the end of
// every rewarded video goes back to the ad manager, which pays it.
class AdController : public Component {
  CC_COMPONENT(AdController)
 public:
  static void describe(ClassBuilder<AdController>& c);

  static inline Ref<AdController> instance;

  // ---- settings of the start scene
  std::string AdmobAdUnitID;
  std::string AdmobRewardID;
  std::string VexelGameID;
  std::string VexelPlacementId = "rewardedVideo";
  std::string IronSourceID;

  // ---- state
  std::shared_ptr<AdMobInterstitial> AdmobInterstitial;
  bool IsRequestedAdmobRewardBasedVideo = false;
  int RequestCount = 0;
  bool IsRewardVideoRequested = false;
  bool IsVideoRewarded = false;
  bool IsVexelAdRequested = false;
  bool IsVexelVideoRequested = false;
  bool IsEnableVexelInterstital = false;
  bool IsEnableVexelReward = false;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // ---- loading ahead
  void RequestAdmobInterstitial();
  void RequestAdmobRewardBasedVideo();
  void LoadIronSourceInterstitial();

  // ---- interstitials, starting with the named network
  void ShowAdmobInterstitial();
  void ShowIronSourceInterstitial();
  void ShowVexelAd();

  // ---- rewarded videos, starting with the named network
  void ShowAdmobRewardBasedVideo();
  void ShowIronSourceRewardVideo();
  void ShowVexelRewardedVideoAd();

  bool IsIronSourceInterstitialAvailable() const;
  bool IsIronSourceRewardVideoAvailable() const;
  void ValidateIntegration();
  // The app went to the background (true) or came back.
  void OnApplicationPause(bool isPaused);

 private:
  AdNetworks& networks() const;
  bool isAdmobInterstitialLoaded() const;
  bool isAdmobVideoLoaded() const;
  void dropAdmobInterstitial();
  void reportVideoEnd(bool rewarded);
  void videoNotReady(const std::string& toast);

  void subscribeAdmobVideo();
  void subscribeIronSourceInterstitial();
  void subscribeIronSourceVideo();

  void onAdmobInterstitialFailed(const std::string& message);
  void onAdmobInterstitialClosed();
  void onAdmobVideoFailed(const std::string& message);
  void onAdmobVideoRewarded(const AdMobReward& reward);
  void onAdmobVideoClosed();
  void onIronSourceVideoRewarded();
  void onIronSourceVideoClosed();
  void onIronSourceVideoShowFailed(const IronSourceError& error);
  void onVexelInterstitialResult(VendorShowResult result);
  void onVexelVideoResult(VendorShowResult result);

  bool hasAdmobInterstitial() const { return AdmobInterstitial != nullptr; }

  std::vector<AdSubscription> interstitialSubscriptions_;
  std::vector<AdSubscription> subscriptions_;
};

}  // namespace cc
