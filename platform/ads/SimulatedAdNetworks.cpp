/*
 * Plays three ad networks without real ads. Each client keeps small state machines for its ads,
 * and queues its events through post; deliverEvents runs them in a later frame. The inventory, one
 * entry for each network and kind, decides whether a load succeeds when it comes due. Showing goes
 * through beginShowing, which admits one ad at a time across all networks; the ad stays up until
 * end is called, whose callback queues the closing events. attachClock begins a new run and drops
 * whatever was still queued.
 */
#include "platform/ads/SimulatedAdNetworks.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"

namespace cc {

namespace {

constexpr double kWindowLoadSeconds = 1.0;
// Slack for the rounding of summed frame times: an event due at 1.0 s still goes out when the
// clock reads 0.9999999999.
constexpr double kTimeTolerance = 1e-9;

// What the simulated networks answer when they have nothing.
const char* const kAdMobNoFill = "No fill";
const IronSourceError kIronSourceNoFill{509, "No ads to show"};
const IronSourceError kIronSourceNotReady{509, "Show called while no ad was ready"};
const IronSourceError kIronSourceShowFailed{520, "Show failed"};
const AdMobReward kAdMobReward{10.0, "coins"};
const char* const kIronSourcePlacement = "DefaultRewardedVideo";

// The enum value is the position in the inventory table, so the enumerators must count up from 0
// without gaps; the same holds for the kinds below.
size_t indexOf(AdNetwork network) {
  return static_cast<size_t>(network);
}
size_t indexOf(AdKind kind) {
  return static_cast<size_t>(kind);
}

// ironSource application keys are 8 lowercase hexadecimal characters; the
// client refuses to start with anything else.
bool isIronSourceAppKey(const std::string& key) {
  // "0a1b2c3d" passes; "0A1B2C3D" fails for its capitals and "0a1b2c" for its length.
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

std::string_view adNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob:
      return "admob";
    case AdNetwork::IronSource:
      return "ironsource";
    case AdNetwork::Vendor:
      return "vendor";
  }
  // Reached only with a value that is none of the enumerators.
  return "";
}

std::string_view adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "video";
    case AdKind::Banner:
      return "banner";
  }
  return "";
}

// ---------------------------------------------------------------- AdMob

class SimulatedAdMobInterstitial : public AdMobInterstitial,
                                   public std::enable_shared_from_this<SimulatedAdMobInterstitial> {
 public:
  explicit SimulatedAdMobInterstitial(SimulatedAdNetworks& networks) : networks_(networks) {}

  void load(const AdRequest&) override {
    // An interstitial loads once. No path leads back to Idle, so after a failure or a show the
    // caller has to create a new one.
    if (state_ != State::Idle) return;
    state_ = State::Loading;
    const auto& stock = networks_.inventory(AdNetwork::AdMob, AdKind::Interstitial);
    // The queued event holds the ad weakly, so dropping the ad also drops its answer. The hub can
    // be held by plain pointer because it owns the queue the event waits in.
    networks_.post(stock.loadSeconds, [weak = weak_from_this(), this_networks = &networks_] {
      auto self = weak.lock();
      if (!self || self->state_ != State::Loading) return;
      // The fill is read when the load comes due, not when it was asked for, so a change made in
      // between decides the result.
      if (this_networks->inventory(AdNetwork::AdMob, AdKind::Interstitial).fill) {
        // The state changes before the event goes out, so a Loaded handler can call show at once.
        self->state_ = State::Loaded;
        self->Loaded.raise();
      } else {
        self->state_ = State::Failed;
        self->FailedToLoad.raise(kAdMobNoFill);
      }
    });
  }

  bool isLoaded() const override { return state_ == State::Loaded; }

  void show() override {
    if (state_ != State::Loaded) return;
    auto weak = weak_from_this();
    const bool shown = networks_.beginShowing({AdNetwork::AdMob, AdKind::Interstitial},
                                              [weak, this_networks = &networks_](AdEnding) {
                                                // end runs this callback directly; posting once more
                                                // makes Closed arrive in a later frame, like the
                                                // other events.
                                                this_networks->post(0.0, [weak] {
                                                  auto self = weak.lock();
                                                  if (self && self->state_ != State::Destroyed)
                                                    self->Closed.raise();
                                                });
                                              });
    // Refused because another ad is on the screen. No event tells the caller, but the ad stays
    // Loaded and can be shown later.
    if (!shown) return;
    state_ = State::Shown;
    networks_.post(0.0, [weak] {
      // The locked pointer keeps the ad alive while its handlers run, even if one of them gives up
      // the last other reference.
      auto self = weak.lock();
      if (self && self->state_ != State::Destroyed) self->Opening.raise();
    });
  }

  // This silences the events still to come. It does not take an ad off the screen; the hub counts
  // it as showing until end is called.
  void destroy() override { state_ = State::Destroyed; }

 private:
  enum class State { Idle, Loading, Loaded, Failed, Shown, Destroyed };

  SimulatedAdNetworks& networks_;
  State state_ = State::Idle;
};

class SimulatedAdMobBanner : public AdMobBanner {
 public:
  SimulatedAdMobBanner(SimulatedAdNetworks& networks, AdSize size)
      : networks_(networks), size_(size) {}

  void load(const AdRequest&) override {
    if (destroyed_) return;
    const auto& stock = networks_.inventory(AdNetwork::AdMob, AdKind::Banner);
    networks_.post(stock.loadSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
      // The event holds a bare this, so alive_ stands in for the banner's lifetime: the weak
      // pointer expires with the banner. It has to be tested first, because reading destroyed_
      // already goes through this.
      if (alive.expired() || destroyed_) return;
      // A repeated load overwrites the flag, so a banner that had an ad vanishes if the fill has
      // gone by then.
      loaded_ = networks_.inventory(AdNetwork::AdMob, AdKind::Banner).fill;
    });
  }
  void show() override { shown_ = true; }
  void hide() override { shown_ = false; }
  void destroy() override { destroyed_ = true; }

  bool visible() const { return loaded_ && shown_ && !destroyed_; }
  AdSize size() const { return size_; }

 private:
  SimulatedAdNetworks& networks_;
  AdSize size_;
  bool loaded_ = false;
  bool shown_ = true;  // a new banner view shows itself as soon as it has an ad
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One object serves as both the client and its shared rewarded video, which is why rewardedVideo
// returns the client itself.
class SimulatedAdNetworks::AdMob : public AdMobClient, public AdMobRewardedVideo {
 public:
  explicit AdMob(SimulatedAdNetworks& networks) : networks_(networks) {}

  void initialize(const std::string& appId) override { networks_.admobAppId_ = appId; }

  std::shared_ptr<AdMobInterstitial> createInterstitial(const std::string&) override {
    return std::make_shared<SimulatedAdMobInterstitial>(networks_);
  }

  AdMobRewardedVideo& rewardedVideo() override { return *this; }

  std::shared_ptr<AdMobBanner> createBanner(const std::string&, AdSize size, AdPosition) override {
    auto banner = std::make_shared<SimulatedAdMobBanner>(networks_, size);
    // Held weakly: the caller owns the banner, and one it has released no longer counts as
    // visible.
    banners_.push_back(banner);
    return banner;
  }

  // The shared rewarded-video object.
  void load(const AdRequest&, const std::string&) override {
    if (video_ != Video::Idle) return;
    video_ = Video::Loading;
    const auto& stock = networks_.inventory(AdNetwork::AdMob, AdKind::RewardedVideo);
    networks_.post(stock.loadSeconds, [this, run = run_] {
      // run is the number current when the load was asked for. After a reset run_ is higher, so an
      // answer meant for the previous run is dropped.
      if (run != run_ || video_ != Video::Loading) return;
      if (networks_.inventory(AdNetwork::AdMob, AdKind::RewardedVideo).fill) {
        video_ = Video::Loaded;
        Loaded.raise();
      } else {
        // Back to Idle, so the shared video can be asked to load again after a failure.
        video_ = Video::Idle;
        FailedToLoad.raise(kAdMobNoFill);
      }
    });
  }

  bool isLoaded() const override { return video_ == Video::Loaded; }

  void show() override {
    if (video_ != Video::Loaded) return;
    const bool shown = networks_.beginShowing({AdNetwork::AdMob, AdKind::RewardedVideo},
                                              [this, run = run_](AdEnding ending) {
                                                // Only a video watched to its end pays. The reward
                                                // is queued ahead of Closed, and events run in queue
                                                // order, so handlers learn of the reward first.
                                                if (ending == AdEnding::Finish) {
                                                  networks_.post(0.0, [this, run] {
                                                    if (run == run_) Rewarded.raise(kAdMobReward);
                                                  });
                                                }
                                                networks_.post(0.0, [this, run] {
                                                  if (run == run_) Closed.raise();
                                                });
                                              });
    if (!shown) return;
    // Idle as soon as the video is up, so the next one can be loaded while this one is still
    // playing.
    video_ = Video::Idle;
    networks_.post(0.0, [this, run = run_] {
      if (run != run_) return;
      Opening.raise();
      Started.raise();
    });
  }

  bool isVisible(VisibleBanner kind) const {
    for (const auto& weak : banners_) {
      auto banner = weak.lock();
      if (!banner || !banner->visible()) continue;
      const bool medium = banner->size() == AdSize::mediumRectangle();
      // Medium matches medium banners and Standard matches the others. The last test is needed for
      // None: a standard banner gives false == false, which would count as a match.
      if (medium == (kind == VisibleBanner::Medium) && kind != VisibleBanner::None) return true;
    }
    return false;
  }

  VisibleBanner visibleBanner() const {
    bool standard = false;
    for (const auto& weak : banners_) {
      auto banner = weak.lock();
      if (!banner || !banner->visible()) continue;
      // A medium banner wins over a standard one, so a standard find is only noted and the search
      // goes on.
      if (banner->size() == AdSize::mediumRectangle()) return VisibleBanner::Medium;
      standard = true;
    }
    return standard ? VisibleBanner::Standard : VisibleBanner::None;
  }

  // A new run of the app: nothing loaded, the old run's events dropped.
  void reset() {
    // Raising the number disowns events that already left the queue: deliverEvents holds its batch
    // in a local list, which clearing the queue cannot reach.
    ++run_;
    video_ = Video::Idle;
    banners_.clear();
  }

 private:
  enum class Video { Idle, Loading, Loaded };

  SimulatedAdNetworks& networks_;
  Video video_ = Video::Idle;
  uint64_t run_ = 0;
  std::vector<std::weak_ptr<SimulatedAdMobBanner>> banners_;
};

// ---------------------------------------------------------------- ironSource

class SimulatedAdNetworks::IronSource : public IronSourceClient {
 public:
  explicit IronSource(SimulatedAdNetworks& networks) : networks_(networks) {}

  void init(const std::string& appKey, IronSourceAdUnit adUnit) override {
    networks_.ironSourceAppKey_ = appKey;
    // The key is recorded even when it is refused. Nothing is initialised then, so interstitial
    // loads answer "Init not called" and no video becomes available.
    if (!isIronSourceAppKey(appKey)) return;
    if (adUnit == IronSourceAdUnit::Interstitial) {
      interstitialReadyToLoad_ = true;
      return;
    }
    videoInitialised_ = true;
    // A second init does not start a second load, because loadVideo acts only on an empty stock.
    loadVideo();
  }
  void shouldTrackNetworkState(bool track) override { networks_.ironSourceTracksNetwork_ = track; }
  void validateIntegration() override { ++networks_.ironSourceValidations_; }
  void onApplicationPause(bool paused) override { networks_.ironSourcePaused_ = paused; }

  void loadInterstitial() override {
    // A request while one is loading or ready is ignored without an event.
    if (interstitial_ != Stock::Empty) return;
    if (!interstitialReadyToLoad_) {
      networks_.post(0.0, [this, run = run_] {
        if (run == run_) InterstitialLoadFailed.raise({508, "Init not called"});
      });
      return;
    }
    interstitial_ = Stock::Loading;
    const auto& stock = networks_.inventory(AdNetwork::IronSource, AdKind::Interstitial);
    networks_.post(stock.loadSeconds, [this, run = run_] {
      if (run != run_ || interstitial_ != Stock::Loading) return;
      if (networks_.inventory(AdNetwork::IronSource, AdKind::Interstitial).fill) {
        interstitial_ = Stock::Ready;
        InterstitialReady.raise();
      } else {
        interstitial_ = Stock::Empty;
        InterstitialLoadFailed.raise(kIronSourceNoFill);
      }
    });
  }

  bool isInterstitialReady() const override { return interstitial_ == Stock::Ready; }

  void showInterstitial() override {
    // The order matters: beginShowing takes the screen when it succeeds, so it must not be reached
    // without a ready ad.
    const bool shown = interstitial_ == Stock::Ready &&
                       networks_.beginShowing({AdNetwork::IronSource, AdKind::Interstitial},
                                              [this, run = run_](AdEnding) {
                                                networks_.post(0.0, [this, run] {
                                                  if (run == run_) InterstitialClosed.raise();
                                                });
                                              });
    // Two cases end here: no ad was ready, or another ad is on the screen. Both report the same
    // error, and in the second the ready interstitial is kept.
    if (!shown) {
      networks_.post(0.0, [this, run = run_] {
        if (run == run_) InterstitialShowFailed.raise(kIronSourceNotReady);
      });
      return;
    }
    // Closing does not refill this stock; the game has to ask for the next interstitial, unlike
    // the video, which reloads itself.
    interstitial_ = Stock::Empty;
    networks_.post(0.0, [this, run = run_] {
      if (run != run_) return;
      InterstitialOpened.raise();
      InterstitialShowSucceeded.raise();
    });
  }

  bool isRewardedVideoAvailable() const override { return video_ == Stock::Ready; }

  void showRewardedVideo() override {
    const bool shown = video_ == Stock::Ready &&
                       networks_.beginShowing({AdNetwork::IronSource, AdKind::RewardedVideo},
                                              [this](AdEnding ending) { endVideo(ending); });
    if (!shown) {
      networks_.post(0.0, [this, run = run_] {
        if (run == run_) RewardedVideoShowFailed.raise(kIronSourceNotReady);
      });
      return;
    }
    video_ = Stock::Empty;
    networks_.post(0.0, [this, run = run_] {
      if (run != run_) return;
      // The three events go out together in this order, so a handler of Opened has already heard
      // that no further video is available.
      RewardedVideoAvailabilityChanged.raise(false);
      RewardedVideoOpened.raise();
      RewardedVideoStarted.raise();
    });
  }

  // The fill setting changed: a video that loads by itself follows it.
  void videoFillChanged() {
    if (!videoInitialised_) return;
    const bool hasAds = networks_.inventory(AdNetwork::IronSource, AdKind::RewardedVideo).fill;
    // A video still loading is left alone in both cases, since its own event reads the fill when
    // it comes due.
    if (hasAds && video_ == Stock::Empty) loadVideo();
    if (!hasAds && video_ == Stock::Ready) {
      video_ = Stock::Empty;
      networks_.post(0.0, [this, run = run_] {
        if (run == run_) RewardedVideoAvailabilityChanged.raise(false);
      });
    }
  }

  void reset() {
    ++run_;
    interstitial_ = Stock::Empty;
    video_ = Stock::Empty;
    videoInitialised_ = false;
    interstitialReadyToLoad_ = false;
  }

 private:
  enum class Stock { Empty, Loading, Ready };

  void loadVideo() {
    if (video_ != Stock::Empty) return;
    video_ = Stock::Loading;
    const auto& stock = networks_.inventory(AdNetwork::IronSource, AdKind::RewardedVideo);
    networks_.post(stock.loadSeconds, [this, run = run_] {
      if (run != run_ || video_ != Stock::Loading) return;
      // An empty network keeps the video unavailable until the fill returns.
      if (!networks_.inventory(AdNetwork::IronSource, AdKind::RewardedVideo).fill) {
        video_ = Stock::Empty;
        return;
      }
      // Set before the event, so a handler that asks for availability gets the same answer.
      video_ = Stock::Ready;
      RewardedVideoAvailabilityChanged.raise(true);
    });
  }

  void endVideo(AdEnding ending) {
    networks_.post(0.0, [this, run = run_, ending] {
      if (run != run_) return;
      // A failure is reported alone, without Closed. Finish raises Ended, Rewarded and Closed in
      // that order; Close and Skip raise only Closed.
      if (ending == AdEnding::Fail) {
        RewardedVideoShowFailed.raise(kIronSourceShowFailed);
      } else {
        if (ending == AdEnding::Finish) {
          RewardedVideoEnded.raise();
          RewardedVideoRewarded.raise(kIronSourcePlacement);
        }
        RewardedVideoClosed.raise();
      }
      // Each kind of ending starts the next load, and its delay counts from the frame in which the
      // ending is delivered.
      loadVideo();
    });
  }

  SimulatedAdNetworks& networks_;
  Stock interstitial_ = Stock::Empty;
  Stock video_ = Stock::Empty;
  bool videoInitialised_ = false;
  bool interstitialReadyToLoad_ = false;
  uint64_t run_ = 0;
};

// ---------------------------------------------------------------- the vendor

class SimulatedAdNetworks::Vendor : public VendorAdsClient {
 public:
  explicit Vendor(SimulatedAdNetworks& networks) : networks_(networks) {}

  bool isSupported() const override { return networks_.vendorSupported_; }

  void initialize(const std::string& gameId) override {
    // On an unsupported platform nothing starts, not even the game id is kept, and later shows
    // report Failed.
    if (!isSupported()) return;
    networks_.vendorGameId_ = gameId;
    initialised_ = true;
    load(AdKind::Interstitial);
    load(AdKind::RewardedVideo);
  }

  bool isReady() const override { return stock(AdKind::Interstitial) == Stock::Ready; }

  void show(ResultCallback onResult) override { showKind(AdKind::Interstitial, onResult); }
  void show(const std::string&, ResultCallback onResult) override {
    showKind(AdKind::RewardedVideo, onResult);
  }

  void fillChanged(AdKind kind) {
    // Banners must stop here: only two kinds have a stock, and stock() would take a banner for the
    // rewarded video.
    if (!initialised_ || kind == AdKind::Banner) return;
    if (!networks_.inventory(AdNetwork::Vendor, kind).fill) {
      // An ad in stock is withdrawn when the fill goes; one still loading finds out for itself
      // when it comes due.
      if (stock(kind) == Stock::Ready) stock(kind) = Stock::Empty;
    } else if (stock(kind) == Stock::Empty) {
      load(kind);
    }
  }

  void reset() {
    ++run_;
    initialised_ = false;
    stocks_ = {Stock::Empty, Stock::Empty};
  }

 private:
  enum class Stock { Empty, Loading, Ready };

  Stock& stock(AdKind kind) { return stocks_[kind == AdKind::Interstitial ? 0 : 1]; }
  Stock stock(AdKind kind) const { return stocks_[kind == AdKind::Interstitial ? 0 : 1]; }

  void load(AdKind kind) {
    if (stock(kind) != Stock::Empty) return;
    stock(kind) = Stock::Loading;
    networks_.post(networks_.inventory(AdNetwork::Vendor, kind).loadSeconds,
                   [this, run = run_, kind] {
                     if (run != run_ || stock(kind) != Stock::Loading) return;
                     const bool hasAds = networks_.inventory(AdNetwork::Vendor, kind).fill;
                     // The vendor raises no event for a finished load; callers find out by asking
                     // isReady or by trying to show.
                     stock(kind) = hasAds ? Stock::Ready : Stock::Empty;
                   });
  }

  void report(ResultCallback onResult, VendorShowResult result) {
    networks_.post(0.0, [this, run = run_, onResult = std::move(onResult), result] {
      // The callback may be empty, and calling an empty std::function throws.
      if (run == run_ && onResult) onResult(result);
    });
  }

  void showKind(AdKind kind, ResultCallback onResult) {
    const bool shown =
        initialised_ && stock(kind) == Stock::Ready &&
        networks_.beginShowing({AdNetwork::Vendor, kind}, [this, kind, onResult](AdEnding ending) {
          // The result is queued before the reload, so even with a load time of 0 the callback
          // runs while the next ad is still loading.
          report(onResult, resultOf(ending));
          load(kind);
        });
    if (!shown) {
      // A refusal is queued too, so the callback does not run inside the show call.
      report(std::move(onResult), VendorShowResult::Failed);
      return;
    }
    // Emptied only once the ad is up; a refused show leaves a ready ad in stock.
    stock(kind) = Stock::Empty;
  }

  static VendorShowResult resultOf(AdEnding ending) {
    switch (ending) {
      case AdEnding::Finish:
        return VendorShowResult::Finished;
      case AdEnding::Close:
      // Closing early counts the same as skipping: neither gives Finished.
      case AdEnding::Skip:
        return VendorShowResult::Skipped;
      case AdEnding::Fail:
        return VendorShowResult::Failed;
    }
    return VendorShowResult::Failed;
  }

  SimulatedAdNetworks& networks_;
  bool initialised_ = false;
  std::array<Stock, 2> stocks_{Stock::Empty, Stock::Empty};
  uint64_t run_ = 0;
};

// ---------------------------------------------------------------- the hub

SimulatedAdNetworks::SimulatedAdNetworks()
    : admob_(std::make_unique<AdMob>(*this)),
      ironSource_(std::make_unique<IronSource>(*this)),
      vendor_(std::make_unique<Vendor>(*this)) {
  // The clients exist by now, but their constructors only store the hub's reference and read none
  // of these settings.
  useHeadlessDefaults();
}

// Defined here because the client classes are complete only in this file, and the owning pointers
// need complete types to delete them.
SimulatedAdNetworks::~SimulatedAdNetworks() = default;

void SimulatedAdNetworks::useHeadlessDefaults() {
  // Every kind has an ad and loads in 0 seconds, which still means the next frame at the earliest.
  // The table is written directly, so no client is told of the change; setFill does tell them.
  for (auto& network : inventory_) network.fill({true, 0.0});
  vendorSupported_ = true;
}

void SimulatedAdNetworks::useWindowDefaults() {
  for (auto& network : inventory_) network.fill({true, kWindowLoadSeconds});
  vendorSupported_ = true;
}

void SimulatedAdNetworks::setAllEmpty() {
  for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::IronSource, AdNetwork::Vendor}) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
      setFill(network, kind, false);
    }
  }
}

void SimulatedAdNetworks::setFill(AdNetwork network, AdKind kind, bool hasAds) {
  // The table is changed before the clients are told, because they read it back. Only stocks that
  // refill by themselves need telling; the others look at the table when a load comes due.
  inventory_[indexOf(network)][indexOf(kind)].fill = hasAds;
  if (network == AdNetwork::IronSource && kind == AdKind::RewardedVideo) {
    ironSource_->videoFillChanged();
  }
  if (network == AdNetwork::Vendor) vendor_->fillChanged(kind);
}

bool SimulatedAdNetworks::fill(AdNetwork network, AdKind kind) const {
  return inventory(network, kind).fill;
}

void SimulatedAdNetworks::setLoadSeconds(AdNetwork network, AdKind kind, double seconds) {
  // Applies to loads begun afterwards, as a due time is fixed when its event is queued. Negative
  // times become 0.
  inventory_[indexOf(network)][indexOf(kind)].loadSeconds = std::max(seconds, 0.0);
}

double SimulatedAdNetworks::loadSeconds(AdNetwork network, AdKind kind) const {
  return inventory(network, kind).loadSeconds;
}

const SimulatedAdNetworks::Inventory& SimulatedAdNetworks::inventory(AdNetwork network,
                                                                     AdKind kind) const {
  return inventory_[indexOf(network)][indexOf(kind)];
}

VisibleBanner SimulatedAdNetworks::visibleBanner() const {
  return admob_->visibleBanner();
}

bool SimulatedAdNetworks::isBannerVisible(VisibleBanner kind) const {
  return admob_->isVisible(kind);
}

bool SimulatedAdNetworks::end(AdEnding ending) {
  if (!showing_) return false;
  // The screen is freed before the callback runs, so the callback finds no ad showing and could
  // begin another.
  auto onEnd = std::exchange(onEnd_, nullptr);
  showing_.reset();
  if (onEnd) onEnd(ending);
  return true;
}

AdMobClient& SimulatedAdNetworks::admob() {
  return *admob_;
}
IronSourceClient& SimulatedAdNetworks::ironSource() {
  return *ironSource_;
}
VendorAdsClient& SimulatedAdNetworks::vendor() {
  return *vendor_;
}

void SimulatedAdNetworks::attachClock(const Time* clock) {
  clock_ = clock;
  // Queued due times were measured on the previous clock and mean nothing on a new one, so the run
  // starts over. Detaching with null does the same.
  resetRun();
}

// Clears what belongs to one run of the app. The fill and load settings, the vendor support, the
// recorded ids and the count of validations stay, so a setup made before a world is created still
// holds in it.
void SimulatedAdNetworks::resetRun() {
  pending_.clear();
  showing_.reset();
  onEnd_ = nullptr;
  shows_.clear();
  ironSourcePaused_ = false;
  ironSourceTracksNetwork_ = false;
  admob_->reset();
  ironSource_->reset();
  vendor_->reset();
}

uint64_t SimulatedAdNetworks::frameNow() const {
  // Without a clock the frame stays 0, and since deliverEvents wants a frame later than the
  // posting one, nothing is delivered.
  return clock_ ? clock_->frameCount() : 0;
}

double SimulatedAdNetworks::secondsNow() const {
  return clock_ ? clock_->unscaledTime() : 0.0;
}

void SimulatedAdNetworks::post(double delaySeconds, std::function<void()> event) {
  // Posted in frame 10 at 2.0 s with a delay of 1.0, an event runs in the first delivery after
  // frame 10 with the clock at 3.0 s or more.
  pending_.push_back({frameNow(), secondsNow() + std::max(delaySeconds, 0.0), std::move(event)});
}

bool SimulatedAdNetworks::beginShowing(AdShowing showing, std::function<void(AdEnding)> onEnd) {
  // One ad at a time over all networks. On refusal onEnd is dropped uncalled, so the client has to
  // handle the false result itself.
  if (showing_) return false;
  showing_ = showing;
  onEnd_ = std::move(onEnd);
  shows_.push_back(showing);
  return true;
}

void SimulatedAdNetworks::deliverEvents() {
  const uint64_t frame = frameNow();
  const double now = secondsNow();
  // Events posted while these run wait for a later frame.
  std::vector<std::function<void()>> due;
  std::vector<Pending> waiting;
  for (Pending& entry : pending_) {
    // The frame test is strict, so even an event with no delay waits for a later frame and cannot
    // run in the one that posted it.
    if (entry.afterFrame < frame && entry.dueAt <= now + kTimeTolerance) {
      due.push_back(std::move(entry.event));
    } else {
      waiting.push_back(std::move(entry));
    }
  }
  // The queue is replaced before any event runs, because events post new ones: assigning it
  // afterwards would lose those.
  pending_ = std::move(waiting);
  // Events run in the order they were posted, not by due time; the order of Rewarded before Closed
  // rests on this.
  for (auto& event : due) event();
}

}  // namespace cc
