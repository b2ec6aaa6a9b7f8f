/*
 * Puts AdMob, ironSource and the Vexel vendor network behind one set of load and show calls; a
 * show call whose own network has nothing ready can pass to another. start() sets the networks up
 * and subscribes to their events, and from then on handlers turn those events into shared flags.
 * While IsRewardVideoRequested is set, further rewarded-video calls are turned away, whichever
 * network they name. For AdMob and ironSource, IsVideoRewarded carries the reward from the reward
 * event to the close event, and the close reports to AdManager; the vendor answers with a single
 * result instead.
 */
#include "promo/AdController.h"

#include <string>

#include "platform/ads/AdMobClient.h"
#include "platform/ads/AdNetworkSystem.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/IronSourceClient.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "promo/AdManager.h"

namespace cc {

namespace {

std::string trueFalse(bool value) {
  return value ? "True" : "False";
}

std::string vendorResultName(VendorShowResult result) {
  switch (result) {
    case VendorShowResult::Finished:
      return "Finished";
    case VendorShowResult::Skipped:
      return "Skipped";
    case VendorShowResult::Failed:
      return "Failed";
  }
  // A value that none of the cases names is logged as a failure.
  return "Failed";
}

}  // namespace

// AdmobInterstitial is exposed through hasAdmobInterstitial, so a reader of the property learns
// whether an ad object exists and does not get the object.
void AdController::describe(ClassBuilder<AdController>& c) {
  c.staticField("instance", &AdController::instance)
      .field("AdmobAdUnitID", &AdController::AdmobAdUnitID)
      .field("AdmobRewardID", &AdController::AdmobRewardID)
      .field("VexelGameID", &AdController::VexelGameID)
      .field("VexelPlacementId", &AdController::VexelPlacementId)
      .field("IronSourceID", &AdController::IronSourceID)
      .property("AdmobInterstitial", &AdController::hasAdmobInterstitial)
      .field("IsRequestedAdmobRewardBasedVideo", &AdController::IsRequestedAdmobRewardBasedVideo)
      .field("RequestCount", &AdController::RequestCount)
      .field("IsRewardVideoRequested", &AdController::IsRewardVideoRequested)
      .field("IsVideoRewarded", &AdController::IsVideoRewarded)
      .field("IsVexelAdRequested", &AdController::IsVexelAdRequested)
      .field("IsVexelVideoRequested", &AdController::IsVexelVideoRequested)
      .field("IsEnableVexelInterstital", &AdController::IsEnableVexelInterstital)
      .field("IsEnableVexelReward", &AdController::IsEnableVexelReward)
      .op("RequestAdmobInterstitial", &AdController::RequestAdmobInterstitial)
      .op("RequestAdmobRewardBasedVideo", &AdController::RequestAdmobRewardBasedVideo)
      .op("LoadIronSourceInterstitial", &AdController::LoadIronSourceInterstitial)
      .op("ShowAdmobInterstitial", &AdController::ShowAdmobInterstitial)
      .op("ShowIronSourceInterstitial", &AdController::ShowIronSourceInterstitial)
      .op("ShowVexelAd", &AdController::ShowVexelAd)
      .op("ShowAdmobRewardBasedVideo", &AdController::ShowAdmobRewardBasedVideo)
      .op("ShowIronSourceRewardVideo", &AdController::ShowIronSourceRewardVideo)
      .op("ShowVexelRewardedVideoAd", &AdController::ShowVexelRewardedVideoAd)
      .op("ValidateIntegration", &AdController::ValidateIntegration)
      .op("OnApplicationPause", &AdController::OnApplicationPause);
}

AdNetworks& AdController::networks() const {
  return world().system<AdNetworkSystem>().networks();
}

void AdController::awake() {
  // AdManager reaches this controller through the instance alone and skips its ad calls when there
  // is none.
  instance = this;
  // The link to the networks exists from now on, so their events flow.
  (void)networks();
}

void AdController::start() {
  // Both flags are cleared whatever the scene data held, since a set one would make the first load
  // or the first video return early.
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  if (world().system<AdNetworkSystem>().standIn()) {
    log().info("------ No ad networks on this device");
  }
  networks().admob().initialize(AdmobAdUnitID);
  subscribeAdmobVideo();
  // The ironSource handlers are attached before init() is called further down, so an event raised
  // during initialization already has a listener.
  subscribeIronSourceInterstitial();
  subscribeIronSourceVideo();
  VendorAdsClient& vendor = networks().vendor();
  // An unsupported vendor leaves just this network uninitialized; the ironSource set-up goes on
  // regardless.
  if (vendor.isSupported()) vendor.initialize(VexelGameID);
  IronSourceClient& ironSource = networks().ironSource();
  // Rewarded videos and interstitials are initialized as two ad units under the same id.
  ironSource.init(IronSourceID, IronSourceAdUnit::RewardedVideo);
  ironSource.init(IronSourceID, IronSourceAdUnit::Interstitial);
  ironSource.shouldTrackNetworkState(true);
}

void AdController::onDestroy() {
  // Gone at once, even while the memory waits for the end of the frame.
  subscriptions_.clear();
  // The handlers in both lists capture a raw this, so neither list may outlive the object's useful
  // life.
  interstitialSubscriptions_.clear();
}

// ---------------------------------------------------------------- subscriptions

void AdController::subscribeAdmobVideo() {
  // AdMob's rewarded video is one object that the client keeps, so its handlers are attached once
  // here. The interstitial is a new object for each ad and gets its handlers in
  // RequestAdmobInterstitial.
  AdMobRewardedVideo& video = networks().admob().rewardedVideo();
  subscriptions_.push_back(
      video.Loaded.subscribe([this] { log().info("------ Admob reward based video loaded"); }));
  subscriptions_.push_back(video.FailedToLoad.subscribe(
      [this](const std::string& message) { onAdmobVideoFailed(message); }));
  // Forgets the reward of an earlier video, so that closing this one without a reward event
  // reports false.
  subscriptions_.push_back(video.Opening.subscribe([this] { IsVideoRewarded = false; }));
  subscriptions_.push_back(video.Started.subscribe([this] { IsVideoRewarded = false; }));
  subscriptions_.push_back(video.Rewarded.subscribe(
      [this](const AdMobReward& reward) { onAdmobVideoRewarded(reward); }));
  subscriptions_.push_back(video.Closed.subscribe([this] { onAdmobVideoClosed(); }));
  subscriptions_.push_back(video.LeavingApplication.subscribe(
      [this] { log().info("------ Admob reward based video left the application"); }));
}

void AdController::subscribeIronSourceInterstitial() {
  // These handlers only log. What gets loaded or shown depends on asking ironSource directly
  // through IsIronSourceInterstitialAvailable, so no flag has to be kept in step with the events.
  IronSourceClient& ironSource = networks().ironSource();
  subscriptions_.push_back(ironSource.InterstitialReady.subscribe(
      [this] { log().info("------ IronSource interstitial ready"); }));
  subscriptions_.push_back(
      ironSource.InterstitialLoadFailed.subscribe([this](const IronSourceError& error) {
        log().info("------ IronSource interstitial load failed: " + error.description);
      }));
  subscriptions_.push_back(ironSource.InterstitialShowSucceeded.subscribe(
      [this] { log().info("------ IronSource interstitial show succeeded"); }));
  subscriptions_.push_back(
      ironSource.InterstitialShowFailed.subscribe([this](const IronSourceError& error) {
        log().info("------ IronSource interstitial show failed: " + error.description);
      }));
  subscriptions_.push_back(ironSource.InterstitialClicked.subscribe(
      [this] { log().info("------ IronSource interstitial clicked"); }));
  subscriptions_.push_back(ironSource.InterstitialOpened.subscribe(
      [this] { log().info("------ IronSource interstitial opened"); }));
  subscriptions_.push_back(ironSource.InterstitialClosed.subscribe(
      [this] { log().info("------ IronSource interstitial closed"); }));
}

void AdController::subscribeIronSourceVideo() {
  IronSourceClient& ironSource = networks().ironSource();
  subscriptions_.push_back(ironSource.RewardedVideoOpened.subscribe([this] {
    log().info("------ IronSource reward video opened");
    // The mark is shared with AdMob, so a reward earned there must not pay for an ironSource video
    // that was closed early.
    IsVideoRewarded = false;
  }));
  subscriptions_.push_back(
      ironSource.RewardedVideoClosed.subscribe([this] { onIronSourceVideoClosed(); }));
  subscriptions_.push_back(
      ironSource.RewardedVideoAvailabilityChanged.subscribe([this](bool available) {
        log().info("------ IronSource reward video available=" + trueFalse(available));
      }));
  subscriptions_.push_back(ironSource.RewardedVideoStarted.subscribe(
      [this] { log().info("------ IronSource reward video started"); }));
  subscriptions_.push_back(ironSource.RewardedVideoEnded.subscribe(
      [this] { log().info("------ IronSource reward video ended"); }));
  // The event's string is ignored; only the fact that a reward was earned is passed on.
  subscriptions_.push_back(ironSource.RewardedVideoRewarded.subscribe(
      [this](const std::string&) { onIronSourceVideoRewarded(); }));
  subscriptions_.push_back(ironSource.RewardedVideoShowFailed.subscribe(
      [this](const IronSourceError& error) { onIronSourceVideoShowFailed(error); }));
}

// ---------------------------------------------------------------- loading ahead

void AdController::RequestAdmobInterstitial() {
  log().info("----------  Admob RequestInterstitial Ad 11111111");
  // At most one interstitial object is held, and it counts from the request on, even while it is
  // still loading. A second request does nothing until a failed load or a close lets
  // dropAdmobInterstitial make room.
  if (AdmobInterstitial) {
    log().info("------ Admob Ad Ready Already(interstitial) so returning");
    return;
  }
  log().info("---------- Admob RequestInterstitial Load ad call ..");
  AdmobInterstitial = networks().admob().createInterstitial(AdmobAdUnitID);
  AdMobInterstitial& ad = *AdmobInterstitial;
  // The list holds handlers for the current ad object only, so those of an earlier one go before
  // new ones are added.
  interstitialSubscriptions_.clear();
  interstitialSubscriptions_.push_back(
      ad.Loaded.subscribe([this] { log().info("------ Admob interstitial loaded"); }));
  interstitialSubscriptions_.push_back(ad.FailedToLoad.subscribe(
      [this](const std::string& message) { onAdmobInterstitialFailed(message); }));
  interstitialSubscriptions_.push_back(
      ad.Opening.subscribe([this] { log().info("------ Admob interstitial opening"); }));
  interstitialSubscriptions_.push_back(
      ad.Closed.subscribe([this] { onAdmobInterstitialClosed(); }));
  interstitialSubscriptions_.push_back(ad.LeavingApplication.subscribe(
      [this] { log().info("------ Admob interstitial left the application"); }));
  // Loading starts last, after the handlers are attached, so that an early result is not missed.
  ad.load(AdRequest{});
}

void AdController::RequestAdmobRewardBasedVideo() {
  // The flag stands for a load in progress as well as a finished one. Failure, reward and close
  // each clear it, which is what lets the next load through.
  if (IsRequestedAdmobRewardBasedVideo) {
    log().info("---- Request Admob Reward based video alreay loaded so returing");
    return;
  }
  log().info("---------- Request Admob RewardBasedVideo Load call..");
  IsRequestedAdmobRewardBasedVideo = true;
  networks().admob().rewardedVideo().load(AdRequest{}, AdmobRewardID);
}

void AdController::LoadIronSourceInterstitial() {
  const bool ready = IsIronSourceInterstitialAvailable();
  log().info("---- Load Ironsource Interstitial is available=" + trueFalse(ready));
  // An ad that is already waiting is kept; a load is asked for only when none is ready.
  if (!ready) networks().ironSource().loadInterstitial();
}

// ---------------------------------------------------------------- interstitials

bool AdController::isAdmobInterstitialLoaded() const {
  // The pointer alone is not enough, because the object exists from the request on and may still
  // be loading.
  return AdmobInterstitial && AdmobInterstitial->isLoaded();
}

bool AdController::isAdmobVideoLoaded() const {
  return networks().admob().rewardedVideo().isLoaded();
}

void AdController::ShowAdmobInterstitial() {
  // Order is AdMob, ironSource, vendor. If AdMob is still loading and ironSource is ready,
  // ironSource shows. If nothing is available the call ends without showing anything.
  if (isAdmobInterstitialLoaded()) {
    AdmobInterstitial->show();
  } else if (IsIronSourceInterstitialAvailable()) {
    ShowIronSourceInterstitial();
  } else if (IsEnableVexelInterstital) {
    // AdManager::RequestAdWithDelay raises this switch once the vendor appears in its rotation
    // list.
    ShowVexelAd();
  }
}

void AdController::ShowIronSourceInterstitial() {
  // Same fallback with ironSource first. The two show methods cannot bounce between each other:
  // AdMob's ad is shown directly here, and the other method calls this one only after finding
  // ironSource ready.
  if (IsIronSourceInterstitialAvailable()) {
    networks().ironSource().showInterstitial();
  } else if (isAdmobInterstitialLoaded()) {
    AdmobInterstitial->show();
  } else if (IsEnableVexelInterstital) {
    ShowVexelAd();
  } else {
    log().info("------- Interstital ads not ready to display");
  }
}

void AdController::ShowVexelAd() {
  // One vendor interstitial at a time: the call is dropped while an earlier result is awaited or
  // while the vendor has nothing ready.
  if (IsVexelAdRequested || !networks().vendor().isReady()) return;
  // The result comes through a callback that clearing the subscriptions does not cancel. It
  // therefore holds a Ref and checks it, so a result that arrives after the controller is gone is
  // dropped.
  networks().vendor().show([self = Ref<AdController>(this)](VendorShowResult result) {
    if (AdController* controller = self.get()) controller->onVexelInterstitialResult(result);
  });
  IsVexelAdRequested = true;
}

void AdController::onVexelInterstitialResult(VendorShowResult result) {
  // Cleared for each result, or ShowVexelAd would refuse the next ad.
  IsVexelAdRequested = false;
  log().info("-------- Vexel interstitial result=" + vendorResultName(result));
  // A skipped ad was still shown, so only a failure moves on to another network. The vendor is not
  // tried again below, which keeps repeated failures from looping.
  if (result != VendorShowResult::Failed) return;
  if (isAdmobInterstitialLoaded()) {
    AdmobInterstitial->show();
  } else if (IsIronSourceInterstitialAvailable()) {
    ShowIronSourceInterstitial();
  } else {
    log().info("-------- Vexel Ads Failed");
  }
}

void AdController::dropAdmobInterstitial() {
  if (AdmobInterstitial) AdmobInterstitial->destroy();
  // RequestAdmobInterstitial tests this pointer, so the reset is what allows the next ad to be
  // created.
  AdmobInterstitial = nullptr;
  interstitialSubscriptions_.clear();
}

void AdController::onAdmobInterstitialFailed(const std::string& message) {
  log().info("------ Admob interstitial failed to load: " + message);
  dropAdmobInterstitial();
}

void AdController::onAdmobInterstitialClosed() {
  log().info("------ Admob interstitial closed");
  // A shown ad is used up. No replacement is requested here; that waits for the next request from
  // AdManager.
  dropAdmobInterstitial();
}

// ---------------------------------------------------------------- rewarded videos

void AdController::videoNotReady(const std::string& toast) {
  // The text travels through AdManager to the web view controller, which displays it.
  if (AdManager* manager = require(AdManager::instance, "AdManager")) manager->ShowToast(toast);
}

void AdController::ShowAdmobRewardBasedVideo() {
  // One flag covers all three networks, so a second press while a video is pending cannot start
  // another one elsewhere.
  if (IsRewardVideoRequested) {
    log().info("------ Reward video already showing so returning");
    return;
  }
  if (isAdmobVideoLoaded()) {
    IsRewardVideoRequested = true;
    networks().admob().rewardedVideo().show();
  } else if (IsIronSourceRewardVideoAvailable()) {
    // Raised before the show call, so that a failure reported during the call clears the flag last
    // instead of being overwritten.
    IsRewardVideoRequested = true;
    networks().ironSource().showRewardedVideo();
  } else if (IsEnableVexelReward) {
    // The flag must still be down here: ShowVexelRewardedVideoAd checks it first and would return
    // at once, then raises it itself.
    ShowVexelRewardedVideoAd();
  } else {
    videoNotReady("--------- Video not ready to display");
  }
}

void AdController::ShowIronSourceRewardVideo() {
  if (IsRewardVideoRequested) {
    log().info("------ Reward video already showing so returning");
    return;
  }
  // Same steps as ShowAdmobRewardBasedVideo with ironSource tried first. With no ironSource video
  // but a loaded AdMob one, the AdMob video plays and its own close event reports the result.
  if (IsIronSourceRewardVideoAvailable()) {
    IsRewardVideoRequested = true;
    networks().ironSource().showRewardedVideo();
  } else if (isAdmobVideoLoaded()) {
    IsRewardVideoRequested = true;
    networks().admob().rewardedVideo().show();
  } else if (IsEnableVexelReward) {
    ShowVexelRewardedVideoAd();
  } else {
    videoNotReady("Video not ready to display");
  }
}

void AdController::ShowVexelRewardedVideoAd() {
  if (IsRewardVideoRequested) {
    log().info("------ Reward video already showing so returning");
    return;
  }
  if (IsVexelVideoRequested) return;
  // Unlike the interstitial's show call, this one names a placement, which selects the rewarded
  // video.
  networks().vendor().show(VexelPlacementId,
                           [self = Ref<AdController>(this)](VendorShowResult result) {
                             if (AdController* controller = self.get()) {
                               controller->onVexelVideoResult(result);
                             }
                           });
  IsVexelVideoRequested = true;
  IsRewardVideoRequested = true;
}

void AdController::onVexelVideoResult(VendorShowResult result) {
  // Both flags go down before anything is reported, because a reward callback in AdManager may
  // start the next video from inside reportVideoEnd.
  IsVexelVideoRequested = false;
  IsRewardVideoRequested = false;
  log().info("-------- Vexel reward video result=" + vendorResultName(result));
  switch (result) {
    case VendorShowResult::Finished:
      // Finished pays and Skipped does not. The vendor's single result stands for both reward and
      // close, so IsVideoRewarded plays no part.
      reportVideoEnd(true);
      return;
    case VendorShowResult::Skipped:
      reportVideoEnd(false);
      return;
    case VendorShowResult::Failed:
      // Another network's video, if any; its own close reports the result.
      if (IsIronSourceRewardVideoAvailable()) {
        networks().ironSource().showRewardedVideo();
      } else if (isAdmobVideoLoaded()) {
        networks().admob().rewardedVideo().show();
      } else {
        videoNotReady("Video not ready to display");
      }
      return;
  }
}

void AdController::reportVideoEnd(bool rewarded) {
  if (AdManager* manager = require(AdManager::instance, "AdManager")) {
    // An unrewarded end is reported too, so that whoever waits for the video learns that it is
    // over.
    manager->VideoWatchedSuccessfully(rewarded);
  }
}

void AdController::onAdmobVideoFailed(const std::string& message) {
  log().info("------ Admob reward based video failed to load: " + message);
  // Has to come before the retry, which would otherwise return early on this flag.
  IsRequestedAdmobRewardBasedVideo = false;
  // Allows one automatic retry. The first failure finds 0, asks again and sets 1; a second failure
  // finds 1 and stops. A reward or a close sets the count back to 0. Later calls from outside can
  // still request a load, since the flag above is down.
  if (RequestCount == 0) {
    RequestAdmobRewardBasedVideo();
    RequestCount = 1;
  }
}

void AdController::onAdmobVideoRewarded(const AdMobReward& reward) {
  log().info("------ Admob reward based video rewarded amount=" + formatNumber(reward.amount) +
             " type=" + reward.type);
  // Only marks the reward; AdManager hears of it when the video closes.
  IsVideoRewarded = true;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AdController::onAdmobVideoClosed() {
  log().info("------ Admob reward based video closed");
  // True only if a reward event came after this video opened, since opening clears the mark.
  reportVideoEnd(IsVideoRewarded);
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  // Loads the next video straight away, which works only because the request flag was cleared two
  // steps above.
  RequestAdmobRewardBasedVideo();
}

void AdController::onIronSourceVideoRewarded() {
  log().info("------ IronSource reward video rewarded");
  // As with AdMob, the reward is only marked here and reported on close.
  IsVideoRewarded = true;
  IsRewardVideoRequested = false;
}

void AdController::onIronSourceVideoClosed() {
  log().info("------ IronSource reward video closed");
  // Lowered before the report, so a callback that starts another video is not turned away.
  IsRewardVideoRequested = false;
  reportVideoEnd(IsVideoRewarded);
}

void AdController::onIronSourceVideoShowFailed(const IronSourceError& error) {
  log().info("------ IronSource reward video show failed: " + error.description);
  // No close follows a failed show: without this the adapter would refuse
  // every later video of the run.
  IsRewardVideoRequested = false;
}

// ---------------------------------------------------------------- ironSource state

bool AdController::IsIronSourceInterstitialAvailable() const {
  // Asked afresh on each call, not remembered from the ready event.
  return networks().ironSource().isInterstitialReady();
}

bool AdController::IsIronSourceRewardVideoAvailable() const {
  return networks().ironSource().isRewardedVideoAvailable();
}

void AdController::ValidateIntegration() {
  log().info("---- IronSource Validate Integration");
  networks().ironSource().validateIntegration();
}

void AdController::OnApplicationPause(bool isPaused) {
  log().info("------ OnApplicationPause isPaused=" + trueFalse(isPaused));
  // ironSource is the one network told about pause and resume here.
  networks().ironSource().onApplicationPause(isPaused);
}

}  // namespace cc
