#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdMobClient.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/IronSourceClient.h"
#include "platform/ads/VendorAdsClient.h"

namespace cc {

enum class AdNetwork { AdMob, IronSource, Vendor };
enum class AdKind { Interstitial, RewardedVideo, Banner };
enum class VisibleBanner { None, Standard, Medium };

// A full-screen ad on the screen: which network shows which kind.
struct AdShowing {
  AdNetwork network;
  AdKind kind;
  bool operator==(const AdShowing&) const = default;
};

// How the player ends the ad on the screen.
enum class AdEnding {
  Finish,  // watched to the end: a video pays its reward, then closes
  Close,   // closed by the player: a video closes before its reward
  Skip,    // the vendor's Skipped (elsewhere the same as Close)
  Fail,    // the vendor's Failed; ironSource reports a failed show
};

// The three ad networks played by the process itself, for headless runs, the
// window and tests: no ad leaves the machine. Per network and kind it has a
// fill setting (the network has an ad to give or not) and a load time; it
// knows what is on the screen now and which banner shows, and the front end
// or a script ends what is showing with finish, close, skip or fail.
//
// Loads complete after their load time, and every event reaches its handler
// from deliverEvents, never before the next frame: an ad requested in a frame
// is ready in the next frame at the earliest. Starting a new run (attaching
// a new world's clock) forgets the previous run's ads, as a new start of the
// app on a device would; the settings stay.
class SimulatedAdNetworks : public AdNetworks {
 public:
  // Headless defaults: every network has every kind, loaded by the next frame.
  SimulatedAdNetworks();
  ~SimulatedAdNetworks() override;

  // ---- settings
  void useHeadlessDefaults();
  // Every kind fills after about a second, as a network on a phone would.
  void useWindowDefaults();
  // No network has anything (the window's "--ads none").
  void setAllEmpty();
  void setFill(AdNetwork network, AdKind kind, bool hasAds);
  bool fill(AdNetwork network, AdKind kind) const;
  void setLoadSeconds(AdNetwork network, AdKind kind, double seconds);
  double loadSeconds(AdNetwork network, AdKind kind) const;
  // A device the vendor's network doesn't run on; read when the game asks,
  // so set it before a launch.
  void setVendorSupported(bool supported) { vendorSupported_ = supported; }
  bool vendorSupported() const { return vendorSupported_; }

  // ---- what the player sees
  std::optional<AdShowing> showing() const { return showing_; }
  // The medium rectangle wins when both banners show at once.
  VisibleBanner visibleBanner() const;
  // Whether a banner of that kind shows, whatever else shows with it.
  bool isBannerVisible(VisibleBanner kind) const;
  // Every full-screen ad shown in this run, in order.
  const std::vector<AdShowing>& shows() const { return shows_; }

  // Ends the ad on the screen; false (and nothing happens) when none shows.
  bool end(AdEnding ending);
  bool finish() { return end(AdEnding::Finish); }
  bool close() { return end(AdEnding::Close); }
  bool skip() { return end(AdEnding::Skip); }
  bool fail() { return end(AdEnding::Fail); }

  // ---- what the clients were told (for checks)
  const std::string& admobAppId() const { return admobAppId_; }
  const std::string& ironSourceAppKey() const { return ironSourceAppKey_; }
  const std::string& vendorGameId() const { return vendorGameId_; }
  bool ironSourcePaused() const { return ironSourcePaused_; }
  bool ironSourceTracksNetwork() const { return ironSourceTracksNetwork_; }
  int ironSourceValidations() const { return ironSourceValidations_; }
  size_t pendingEventCount() const { return pending_.size(); }

  // ---- AdNetworks
  AdMobClient& admob() override;
  IronSourceClient& ironSource() override;
  VendorAdsClient& vendor() override;
  void attachClock(const Time* clock) override;
  void deliverEvents() override;

  // What the simulated clients use; not for the game.
  struct Inventory {
    bool fill = true;
    double loadSeconds = 0.0;
  };
  const Inventory& inventory(AdNetwork network, AdKind kind) const;
  // Runs `event` from deliverEvents, `delaySeconds` (real time) from now and
  // not before the next frame.
  void post(double delaySeconds, std::function<void()> event);
  // Puts an ad on the screen; false when another one is showing.
  bool beginShowing(AdShowing showing, std::function<void(AdEnding)> onEnd);

 private:
  class AdMob;
  class IronSource;
  class Vendor;
  struct Pending {
    uint64_t afterFrame;
    double dueAt;
    std::function<void()> event;
  };

  uint64_t frameNow() const;
  double secondsNow() const;
  void resetRun();

  std::array<std::array<Inventory, 3>, 3> inventory_{};
  bool vendorSupported_ = true;

  const Time* clock_ = nullptr;
  std::vector<Pending> pending_;
  std::optional<AdShowing> showing_;
  std::function<void(AdEnding)> onEnd_;
  std::vector<AdShowing> shows_;

  std::string admobAppId_;
  std::string ironSourceAppKey_;
  std::string vendorGameId_;
  bool ironSourcePaused_ = false;
  bool ironSourceTracksNetwork_ = false;
  int ironSourceValidations_ = 0;

  std::unique_ptr<AdMob> admob_;
  std::unique_ptr<IronSource> ironSource_;
  std::unique_ptr<Vendor> vendor_;
};

std::string_view adNetworkName(AdNetwork network);
std::string_view adKindName(AdKind kind);

}  // namespace cc
