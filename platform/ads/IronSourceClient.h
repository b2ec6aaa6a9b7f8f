#pragma once

#include <string>

#include "platform/ads/AdEvent.h"

namespace cc {

// The ad kinds ironSource is initialised for, one per init call.
enum class IronSourceAdUnit { RewardedVideo, Interstitial };

// ironSource's description of a failed load or show.
struct IronSourceError {
  int code = 0;
  std::string description;
};

// The ironSource client library as the game uses it. Rewarded videos load
// by themselves once the client is initialised for them; interstitials load
// when asked.
class IronSourceClient {
 public:
  virtual ~IronSourceClient() = default;

  virtual void init(const std::string& appKey, IronSourceAdUnit adUnit) = 0;
  virtual void shouldTrackNetworkState(bool track) = 0;
  virtual void validateIntegration() = 0;
  virtual void onApplicationPause(bool paused) = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;

  virtual bool isRewardedVideoAvailable() const = 0;
  virtual void showRewardedVideo() = 0;

  AdEvent<> InterstitialReady;
  AdEvent<const IronSourceError&> InterstitialLoadFailed;
  AdEvent<> InterstitialShowSucceeded;
  AdEvent<const IronSourceError&> InterstitialShowFailed;
  AdEvent<> InterstitialClicked;
  AdEvent<> InterstitialOpened;
  AdEvent<> InterstitialClosed;

  AdEvent<> RewardedVideoOpened;
  AdEvent<> RewardedVideoClosed;
  AdEvent<bool> RewardedVideoAvailabilityChanged;
  AdEvent<> RewardedVideoStarted;
  AdEvent<> RewardedVideoEnded;
  // The placement's name.
  AdEvent<const std::string&> RewardedVideoRewarded;
  AdEvent<const IronSourceError&> RewardedVideoShowFailed;
};

}  // namespace cc
