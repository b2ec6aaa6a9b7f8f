#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"

namespace cc {

// A request for an ad, built with no options: the game asks for nothing
// special (no keywords, no targeting).
struct AdRequest {};

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize banner() { return {320, 50}; }
  static constexpr AdSize mediumRectangle() { return {300, 250}; }
  bool operator==(const AdSize&) const = default;
};

// Where a banner hangs on the screen.
enum class AdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Center };

// What a rewarded video pays, as the network reports it.
struct AdMobReward {
  double amount = 0.0;
  std::string type;
};

// One AdMob interstitial: made for an ad unit, loaded once, shown once.
class AdMobInterstitial {
 public:
  virtual ~AdMobInterstitial() = default;

  AdEvent<> Loaded;
  AdEvent<const std::string&> FailedToLoad;
  AdEvent<> Opening;
  AdEvent<> Closed;
  AdEvent<> LeavingApplication;

  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  // Frees the ad; no event comes from it afterwards.
  virtual void destroy() = 0;
};

// The client's single shared rewarded-video object.
class AdMobRewardedVideo {
 public:
  virtual ~AdMobRewardedVideo() = default;

  AdEvent<> Loaded;
  AdEvent<const std::string&> FailedToLoad;
  AdEvent<> Opening;
  AdEvent<> Started;
  AdEvent<const AdMobReward&> Rewarded;
  AdEvent<> Closed;
  AdEvent<> LeavingApplication;

  virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

// A banner view for one ad unit, size and position. It shows once loaded
// and shown; hidden or destroyed it shows nothing.
class AdMobBanner {
 public:
  virtual ~AdMobBanner() = default;

  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

// The AdMob client library as the game uses it.
class AdMobClient {
 public:
  virtual ~AdMobClient() = default;

  virtual void initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<AdMobInterstitial> createInterstitial(const std::string& adUnitId) = 0;
  virtual AdMobRewardedVideo& rewardedVideo() = 0;
  virtual std::shared_ptr<AdMobBanner> createBanner(const std::string& adUnitId, AdSize size,
                                                    AdPosition position) = 0;
};

}  // namespace cc
