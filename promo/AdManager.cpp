/*
 * Decides when ads, pop-ups and rewards happen and hands the work to other controllers through
 * their static instances. At launch it derives the configuration addresses, gives the first-run
 * gift or opens the menu, and picks the starting networks. Screens then call RunActions with their
 * page type, which loads ads ahead or schedules ShowAd, governed by the switches in AdInPages.
 * Interstitials are spaced by AdDelay, counted from LastAdShownTime, and rotate separately from
 * rewarded videos. The end of a video returns through VideoWatchedSuccessfully, to a one-time
 * callback if one is set and otherwise to CallbacksController.
 */
#include "promo/AdManager.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/Network.h"
#include "platform/services/SystemServices.h"
#include "platform/social/SocialClients.h"
#include "platform/social/WebViewActivity.h"
#include "platform/store/Coins.h"
#include "platform/store/KeyValueStore.h"
#include "promo/AdController.h"
#include "promo/AdRotation.h"
#include "promo/CallbacksController.h"
#include "promo/LCMoreGames.h"
#include "promo/MenuAdPage.h"
#include "promo/WelcomeGiftPage.h"
#include "social/PlayServicesController.h"
#include "social/RatePage.h"
#include "social/SharePage.h"
#include "social/SocialBtnsController.h"
#include "social/WebViewController.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The remote configuration's documents, on the front end's configuration
// host.
constexpr const char* kCommonDocument = "allcomman.xml";
// The Play Store answers this scheme; ShowMoreGames appends PublisherName to complete the search.
constexpr const char* kMoreGamesSearch = "market://search?q=pub:";
constexpr const char* kPushScene = "PushController";

// The longest the launch waits for a menu ad image before the menu opens without one.
constexpr float kMenuWaitSeconds = 8.0f;
// For the ShowinterAd page, which has no delay field of its own.
constexpr double kPauseInterstitialDelay = 0.02;
// Seconds between opening a share or follow page and paying the coins for it.
constexpr float kSocialPayDelay = 2.0f;

// Switches of AdInPages: the position and the value that turns it on.
struct PageSwitch {
  // Index into AdInPages.
  size_t position;
  // The entry must equal this number exactly; another non-zero value leaves the switch off.
  int on;
};
// Each on value is the position plus one. With AdInPages = {1, 0, 3, 4, 0, 6}, the ads for menu,
// upgrade, level complete and level failed are on, while level selection (0, needs 2) and
// pre-level-failed (0, needs 5) are off.
constexpr PageSwitch kMenuAdSwitch{0, 1};
constexpr PageSwitch kLevelSelectionAd{1, 2};
constexpr PageSwitch kUpgradeAd{2, 3};
constexpr PageSwitch kLevelCompleteAd{3, 4};
constexpr PageSwitch kPreLevelFailedAd{4, 5};
constexpr PageSwitch kLevelFailedAd{5, 6};

std::string trueFalse(bool value) {
  return value ? "True" : "False";
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The enumerations screens and scripts pass to the framework, by name.
void describeFrameworkEnums() {
  describeEnum<PageType>("PageType", {{"Menu", PageType::Menu},
                                      {"LvlSelection", PageType::LvlSelection},
                                      {"LvlSelectionNew", PageType::LvlSelectionNew},
                                      {"AdRequest", PageType::AdRequest},
                                      {"ShowinterAd", PageType::ShowinterAd},
                                      {"Upgrade", PageType::Upgrade},
                                      {"InGame", PageType::InGame},
                                      {"LC", PageType::LC},
                                      {"LF", PageType::LF},
                                      {"PreLF", PageType::PreLF}});
  describeEnum<RewardType>("RewardType", {{"WelcomeGift", RewardType::WelcomeGift},
                                          {"Coins", RewardType::Coins},
                                          {"DoubleCoins", RewardType::DoubleCoins},
                                          {"Resume", RewardType::Resume},
                                          {"WatchVideoAgain", RewardType::WatchVideoAgain}});
  describeEnum<RewardDescType>("RewardDescType", {{"WelcomeGift", RewardDescType::WelcomeGift},
                                                  {"WatchVideo", RewardDescType::WatchVideo},
                                                  {"Sharing", RewardDescType::Sharing},
                                                  {"Rating", RewardDescType::Rating},
                                                  {"Notification", RewardDescType::Notification},
                                                  {"Other", RewardDescType::Other}});
  describeEnum<GameCategory>("GameCategory", {{"Driving", GameCategory::Driving},
                                              {"Simulation", GameCategory::Simulation},
                                              {"Action", GameCategory::Action},
                                              {"Racing", GameCategory::Racing},
                                              {"Casual", GameCategory::Casual},
                                              {"Tapping", GameCategory::Tapping},
                                              {"Match3", GameCategory::Match3},
                                              {"Other", GameCategory::Other}});
}

}  // namespace

// OpenMenuScene and AddCoinsWithDelay are coroutines, so their registered names lead to the
// start... wrappers, which launch the routine and return at once. The strings given to invoke()
// further down match operation names registered here; keep the two in step when renaming.
void AdManager::describe(ClassBuilder<AdManager>& c) {
  describeFrameworkEnums();
  c.staticField("instance", &AdManager::instance)
      .field("Loading", &AdManager::Loading)
      .property("Game_Category", &AdManager::gameCategoryValue)
      .field("menuAdDelay", &AdManager::menuAdDelay)
      .field("AllCommonUrl", &AdManager::AllCommonUrl)
      .field("MenuAdUrl", &AdManager::MenuAdUrl)
      .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
      .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
      .field("PublisherName", &AdManager::PublisherName)
      .field("FacebookPageUrl", &AdManager::FacebookPageUrl)
      .field("TwitterPageUrl", &AdManager::TwitterPageUrl)
      .field("YoutubePageUrl", &AdManager::YoutubePageUrl)
      .field("InstagramPageUrl", &AdManager::InstagramPageUrl)
      .field("launchedInScene", &AdManager::launchedInScene)
      .field("RatingPopInLevels", &AdManager::RatingPopInLevels)
      .field("SharingPopInLevels", &AdManager::SharingPopInLevels)
      .field("RateCoins", &AdManager::RateCoins)
      .field("ShareCoins", &AdManager::ShareCoins)
      .field("RateDesc", &AdManager::RateDesc)
      .field("ShareDesc", &AdManager::ShareDesc)
      .field("ShareUrl", &AdManager::ShareUrl)
      .field("PopUpDelayTime", &AdManager::PopUpDelayTime)
      .field("AdInPages", &AdManager::AdInPages)
      .field("RotationAdsList", &AdManager::RotationAdsList)
      .field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
      .field("AdDelay", &AdManager::AdDelay)
      .field("LcAdDelay", &AdManager::LcAdDelay)
      .field("LfAdDelay", &AdManager::LfAdDelay)
      .field("PreLfAdDelay", &AdManager::PreLfAdDelay)
      .field("LsAdDelay", &AdManager::LsAdDelay)
      .field("UpgradeAdDelay", &AdManager::UpgradeAdDelay)
      .field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList)
      .field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList)
      .field("RotationAdCheckCount", &AdManager::RotationAdCheckCount)
      .field("RotationVideoAdCheckCount", &AdManager::RotationVideoAdCheckCount)
      .field("LastAdShownTime", &AdManager::LastAdShownTime)
      .field("VideoRewardCoins", &AdManager::VideoRewardCoins)
      .property("VideoRewardType", &AdManager::videoRewardTypeValue)
      .property("RewardSuccessEvent", &AdManager::hasRewardCallback)
      .field("SessionCount", &AdManager::SessionCount)
      .field("IsMenuLoaded", &AdManager::IsMenuLoaded)
      .field("IsMenuAdOpened", &AdManager::IsMenuAdOpened)
      .field("menuAdImg", &AdManager::menuAdImg)
      .field("MenuAdImgLink", &AdManager::MenuAdImgLink)
      .field("MenuAdLinkTo", &AdManager::MenuAdLinkTo)
      .field("MgLink", &AdManager::MgLink)
      .field("ExitLink", &AdManager::ExitLink)
      .field("MgImgList", &AdManager::MgImgList)
      .field("MgImgLinkList", &AdManager::MgImgLinkList)
      .field("MgLinkToList", &AdManager::MgLinkToList)
      .property("isWifi_OR_Data_Availble", &AdManager::isWifi_OR_Data_Availble)
      .op("LoadFirstScene", &AdManager::LoadFirstScene)
      .op("OpenMenuScene", &AdManager::startOpenMenuScene)
      .op("RunActions", &AdManager::RunActions)
      .op("CheckAndDisplayPopUp", &AdManager::CheckAndDisplayPopUp)
      .op("RequestAd", &AdManager::RequestAd)
      .op("RequestAdWithDelay", &AdManager::RequestAdWithDelay)
      .op("RequestRewardVideo", &AdManager::RequestRewardVideo)
      .op("ShowAd", &AdManager::ShowAd)
      .op("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
      .op("ShowRewardVideo", &AdManager::ShowRewardVideo)
      .op("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully)
      .op("AddCoinsWithDelay", &AdManager::startAddCoinsWithDelay)
      .op("ShowToast", &AdManager::ShowToast)
      .op("ShowMoreGames", &AdManager::ShowMoreGames)
      .op("ShowRatePopUp", &AdManager::ShowRatePopUp)
      .op("ShowSharePopUp", &AdManager::ShowSharePopUp)
      .op("ShowLeaderBoards", &AdManager::ShowLeaderBoards)
      .op("ShowAchievements", &AdManager::ShowAchievements)
      .op("SubmitScore", &AdManager::SubmitScore)
      .op("UnlockAchievements", &AdManager::UnlockAchievements)
      .op("ShowSocialBtns", &AdManager::ShowSocialBtns)
      .op("HideSocialBtns", &AdManager::HideSocialBtns)
      .op("ShowLCMoreGames", &AdManager::ShowLCMoreGames)
      .op("HideLCMoreGames", &AdManager::HideLCMoreGames)
      .op("GoToPush", &AdManager::GoToPush)
      .op("FacebookShare", &AdManager::FacebookShare)
      .op("ShareIT", &AdManager::ShareIT)
      .op("FBLike", &AdManager::FBLike)
      .op("TwitterFollow", &AdManager::TwitterFollow)
      .op("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
      .op("InstagramFollow", &AdManager::InstagramFollow);
}

AdManager::AdManager() = default;

// ---------------------------------------------------------------- the launch

void AdManager::awake() {
  instance = this;
  // The first interstitial may show at once.
  LastAdShownTime = -AdDelay;
  // Empty without a configuration host: nothing is fetched then.
  const std::string& host = world().system<Network>().configHost();
  // An address already set on the component wins over the derived one. MenuAdUrl below has no such
  // exception and is overwritten at each awake, following the game's category.
  if (AllCommonUrl.empty()) AllCommonUrl = configDocumentUrl(host, kCommonDocument);
  MenuAdUrl = configDocumentUrl(host, categoryDocument(Game_Category));
  world().onSceneLoaded(*this, [this](const std::string& name, int buildIndex) {
    // The listener stays registered while the component is disabled, so the check is made at each
    // scene load.
    if (isActiveAndEnabled()) onSceneLoaded(name, buildIndex);
  });
}

void AdManager::start() {
  if (launchedInScene) {
    setLoadingShown(false);
    // Counts the menu as open, so neither LoadFirstScene nor a waiting OpenMenuScene routine loads
    // it over the scene the game was launched in.
    IsMenuLoaded = true;
  } else {
    setLoadingShown(true);
    LoadFirstScene();
  }
  KeyValueStore& store = world().store();
  // Read before the increment, so SessionCount holds the number of earlier sessions: 0 on the
  // first run, while the store already says 1.
  SessionCount = store.getInt(keys::sessionCount, 0);
  addIntSaturating(store, keys::sessionCount, 1);
  // Gives the object its fixed framework name, whatever the scene called it.
  gameObject().setName(framework::kManager);
  SetInitialAdIndex();
}

void AdManager::setLoadingShown(bool shown) {
  if (GameObject* indicator = require(Loading, "Loading")) indicator->setActive(shown);
}

void AdManager::LoadFirstScene() {
  // Hidden for the gift page; shown again further down if the menu still has to be waited for.
  setLoadingShown(false);
  KeyValueStore& store = world().store();
  // Only the key's presence counts; the stored text is not read here. On a first run this method
  // passes twice: once to open the gift, then again from the page's Close, when the key exists and
  // the menu follows.
  if (!store.hasKey(keys::isGotWelcomeGift)) {
    log().info("------Give welcome gift");
    // Written before the page opens. Otherwise the second pass would offer the gift again instead
    // of going on to the menu.
    store.setString(keys::isGotWelcomeGift, "true");
    // The menu waits for the page to close; its Close comes back here.
    if (WelcomeGiftPage* gift = require(WelcomeGiftPage::instance, "WelcomeGiftPage")) {
      gift->Open();
    }
    return;
  }
  // The gift may be closed after something else has opened the menu; loading it again would
  // restart the scene.
  if (IsMenuLoaded) return;
  log().info("------OpenMenuScene");
  setLoadingShown(true);
  // Without an image the menu waits up to 8 seconds, during which another request may open it
  // sooner; with an image there is nothing to wait for.
  startOpenMenuScene(menuAdImg.empty() ? kMenuWaitSeconds : 0.0f, false);
}

void AdManager::startOpenMenuScene(float waitTime, bool IsFromXml) {
  startRoutine(OpenMenuScene(waitTime, IsFromXml));
}

Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await waitForSeconds(waitTime);
  // Whichever request comes first opens the menu; the others find it open.
  if (IsMenuLoaded) co_return;
  // IsFromXml only reaches the log; it does not change what is opened.
  log().info("-------- CallToOpenMenuScene IsFromXml=" + trueFalse(IsFromXml));
  world().loadScene(scenenames::kMenuBuildIndex);
  // Set so that routines still waiting end at the check above instead of loading the menu a second
  // time.
  IsMenuLoaded = true;
}

void AdManager::onSceneLoaded(const std::string& name, int buildIndex) {
  log().info("------ OnSceneLoaded " + name + " mode=Single");
  // Other scenes need nothing from here on; the loading indicator and the menu ad belong to the
  // menu alone.
  if (buildIndex != scenenames::kMenuBuildIndex) return;
  setLoadingShown(false);
  const bool menuAdOn = rotationEntry(AdInPages, kMenuAdSwitch.position) == kMenuAdSwitch.on;
  // Needs the switch, an image and a first time. An image that is not there yet leaves
  // IsMenuAdOpened false, so a later return to the menu can still open the page; once opened, it
  // does not come back on each visit.
  if (menuAdOn && !menuAdImg.empty() && !IsMenuAdOpened) {
    openMenuAdPage();
    IsMenuAdOpened = true;
  }
}

// ---------------------------------------------------------------- pages

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  log().info("----- RunActions pageType=" + std::string(pageTypeName(CurrentPage)));
  const auto on = [this](PageSwitch pageSwitch) {
    return rotationEntry(AdInPages, static_cast<int>(pageSwitch.position)) == pageSwitch.on;
  };
  // Pages fall into two groups: some load ads ahead for the screens that follow, others schedule
  // an ad with their own delay. A scheduled ShowAd still checks AdDelay when it runs, so a switch
  // that is on does not guarantee an ad.
  switch (CurrentPage) {
    case PageType::Menu:
      checkAutoSignIn();
      // The menu leads to level selection and upgrades, so an interstitial is loaded here only if
      // one of those pages may show it.
      if (on(kLevelSelectionAd) || on(kUpgradeAd)) RequestAd();
      RequestRewardVideo();
      break;
    case PageType::LvlSelection:
      RequestRewardVideo();
      break;
    case PageType::LvlSelectionNew:
      if (on(kLevelSelectionAd)) invoke("ShowAd", LsAdDelay);
      break;
    case PageType::AdRequest:
      RequestAd();
      break;
    case PageType::ShowinterAd:
      // Ignores AdInPages: this page is itself the request for an ad, limited only by the checks
      // in ShowAd.
      invoke("ShowAd", kPauseInterstitialDelay);
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (on(kUpgradeAd)) invoke("ShowAd", UpgradeAdDelay);
      break;
    case PageType::InGame:
      RequestRewardVideo();
      // Loads during play for the three ways a level can end. If all three switches are off,
      // nothing would show the ad, so none is requested.
      if (on(kLevelCompleteAd) || on(kPreLevelFailedAd) || on(kLevelFailedAd)) RequestAd();
      break;
    case PageType::LC:
      // The returned value is not used, so a pop-up and an interstitial can both be scheduled for
      // the same level; PopUpDelayTime and LcAdDelay decide which comes first.
      CheckAndDisplayPopUp(LvlNo);
      if (on(kLevelCompleteAd)) invoke("ShowAd", LcAdDelay);
      UnlockAchievements(LvlNo);
      // A score of zero or less is not sent to the leaderboard.
      if (score >= 1) SubmitScore(score);
      break;
    case PageType::LF:
      if (on(kLevelFailedAd)) invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (on(kPreLevelFailedAd)) invoke("ShowAd", PreLfAdDelay);
      break;
  }
}

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  // Rating and sharing both need a connection, so offline no pop-up is scheduled.
  if (!isWifi_OR_Data_Availble()) return false;
  KeyValueStore& store = world().store();
  // Rating goes before sharing. If level 5 is in both lists, an unrated game gets the rate pop-up;
  // once the stored value is no longer "false", the same level moves on to the share pop-up. A key
  // that was never written counts as "false".
  if (contains(RatingPopInLevels, LvlNo) && store.getString(keys::isRated, "false") == "false") {
    invoke("ShowRatePopUp", PopUpDelayTime);
    // True means that a pop-up is scheduled; it opens only after PopUpDelayTime.
    return true;
  }
  if (contains(SharingPopInLevels, LvlNo) &&
      store.getString(keys::isFBShared, "false") == "false") {
    invoke("ShowSharePopUp", PopUpDelayTime);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- interstitials

void AdManager::RequestAd() {
  log().info("-------Gameconcontroller RequestAd");
  if (!isWifi_OR_Data_Availble()) return;
  // Drops a load scheduled by an earlier call, so repeated requests leave a single one pending,
  // timed from the latest call.
  cancelInvoke("RequestAdWithDelay");
  // The same due time as in ShowAd. With AdDelay 60, an ad shown at 100 and a request at 120, the
  // next ad is due at 160; the load is put off by (160 - 120) * 0.5 = 20 seconds to 140, which
  // leaves 20 seconds for loading.
  const double due = LastAdShownTime + AdDelay;
  const double now = world().time().time();
  if (now < due) {
    // Half-way through the wait, so the ad is loaded when it may show.
    invoke("RequestAdWithDelay", (due - now) * 0.5);
  } else {
    RequestAdWithDelay();
  }
  // Only feeds the log. When the load was put off, the value printed is the one from before that
  // load.
  if (AdController* ads = require(AdController::instance, "AdController")) {
    log().info("------- Request Ad IsEnableVexelInterstitial=" +
               trueFalse(ads->IsEnableVexelInterstital));
  }
}

void AdManager::RequestAdWithDelay() {
  AdController* ads = require(AdController::instance, "AdController");
  if (!ads) return;
  // Only the network whose turn it is gets a load request. ShowAd reads the same index, so the
  // network prepared here is the one it tries first, provided the rotation has not moved in
  // between.
  const int current = rotationEntry(RotationAdsList, AdIndexAtRAdsList);
  // AdMob is asked ahead only while its own slot in the list is on.
  if (RotationAdsList.size() >= 2 && RotationAdsList[1] != kNoNetwork && current == kAdMobNetwork) {
    ads->RequestAdmobInterstitial();
  }
  // ironSource is held back in the same way by the first entry: if that is kNoNetwork, it is not
  // loaded ahead even when its number stands later in the list and has its turn.
  if (!RotationAdsList.empty() && RotationAdsList[0] != kNoNetwork &&
      current == kIronSourceNetwork) {
    ads->LoadIronSourceInterstitial();
  }
  // Looks at the whole list, not just the current turn, because the switch also lets the vendor
  // step in when another network has nothing ready. It is raised here and not lowered again by
  // this method.
  if (contains(RotationAdsList, kVendorNetwork)) ads->IsEnableVexelInterstital = true;
  log().info("------- Request Ad IsEnableVexelInterstitial=" +
             trueFalse(ads->IsEnableVexelInterstital));
}

void AdManager::RequestRewardVideo() {
  AdController* ads = require(AdController::instance, "AdController");
  if (!ads) return;
  for (int network : RotationVideoAdsList) {
    // AdMob is the only network given a load call for videos. A list that names it twice does no
    // harm, since AdController ignores a request while one is outstanding.
    if (network == kAdMobNetwork) ads->RequestAdmobRewardBasedVideo();
  }
  // Opens the vendor as fallback for the other networks' videos, whatever its place in the list.
  if (contains(RotationVideoAdsList, kVendorNetwork)) ads->IsEnableVexelReward = true;
}

void AdManager::ShowAd() {
  const double now = world().time().time();
  // awake() sets LastAdShownTime to -AdDelay, which makes the first due time 0.
  const double due = LastAdShownTime + AdDelay;
  const int current = rotationEntry(RotationAdsList, AdIndexAtRAdsList);
  log().info("------------ Show Ad ----------- AdIndexAtRAdsList=" +
             std::to_string(AdIndexAtRAdsList));
  log().info("------------ Time=" + formatNumber(now) + " NextAdTime=" + formatNumber(due) +
             " AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList) +
             " AdType=" + std::to_string(current) +
             " RotationAdsListCount=" + std::to_string(RotationAdsList.size()));
  // A refused call changes neither the timer nor the rotation, so the same network keeps its turn.
  // With AdDelay 60 and the last ad at 100, a call at 130 is refused and one at exactly 160 goes
  // through.
  if (AdIndexAtRAdsList < 0 || RotationAdsList.empty() || now < due) {
    log().error("------- Wait for addelay or Ads Not Activated");
    return;
  }
  switch (current) {
    case kIronSourceNetwork:
      log().info("----- Show Iron source Interstitial Ad");
      if (AdController* ads = require(AdController::instance, "AdController")) {
        // AdController may fall back to another network, so the ad that appears need not come from
        // the one named in the log.
        ads->ShowIronSourceInterstitial();
      }
      break;
    case kAdMobNetwork:
      log().info("----- Show Admobe Interstitial Ad");
      if (AdController* ads = require(AdController::instance, "AdController")) {
        ads->ShowAdmobInterstitial();
      }
      break;
    case kVendorNetwork:
      log().info("----- Show Vexel interstitial Ad");
      if (AdController* ads = require(AdController::instance, "AdController")) ads->ShowVexelAd();
      break;
    // Leaves the switch but not the method: an unknown number also restarts the delay and moves
    // the rotation on.
    default:
      log().error("----------- Ads Not Activated");
      break;
  }
  // The attempt counts whether or not a network had something to show.
  LastAdShownTime = now;
  RotationAdCheckCount = 0;
  // Moves on after the show, so that the next RequestAd already loads for the network whose turn
  // follows.
  advanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::SetInitialAdIndex() {
  log().info("---- SetInitialAdIndex");
  // Below zero means that no network is chosen; ShowAd and showRewardVideoOfRotation both refuse
  // to run on such an index.
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  // Interstitials and videos each have their own list, index and counter, so showing one kind does
  // not use up a turn of the other.
  advanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
  RotationVideoAdCheckCount = 0;
  advanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

// ---------------------------------------------------------------- rewarded videos

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  log().info("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=" +
             std::to_string(AdIndexAtVideoRAdsList));
  // Kept in fields because the video's end comes back later with only a true or false, without the
  // amount or the reason.
  VideoRewardCoins = coins;
  VideoRewardType = type;
  showRewardVideoOfRotation();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  log().info("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
             std::to_string(AdIndexAtVideoRAdsList));
  // Replaces a callback that is still set; they are not queued. The coins and type of the other
  // variant stay as they were.
  RewardSuccessEvent = std::move(SuccessCallback);
  showRewardVideoOfRotation();
}

void AdManager::showRewardVideoOfRotation() {
  // Without a usable list the request ends here and the rotation stays where it is.
  if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) return;
  // A missing controller does not stop the method: the choice is logged and the rotation still
  // advances, hence the check in each case.
  AdController* ads = require(AdController::instance, "AdController");
  switch (rotationEntry(RotationVideoAdsList, AdIndexAtVideoRAdsList)) {
    case kIronSourceNetwork:
      log().info("-------- Show Iron Source reward based video");
      if (ads) ads->ShowIronSourceRewardVideo();
      break;
    case kAdMobNetwork:
      log().info("-------- Show Admob reward based video");
      if (ads) ads->ShowAdmobRewardBasedVideo();
      break;
    case kVendorNetwork:
      log().info("-------- Show Vexel reward based video");
      if (ads) ads->ShowVexelRewardedVideoAd();
      break;
    default:
      break;
  }
  RotationVideoAdCheckCount = 0;
  // The turn passes whether or not a video came up, so a network with nothing to show does not
  // block the next press.
  advanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  // The callback takes the whole result: when one is set, CallbacksController is not told. It also
  // receives false, for a video closed without a reward.
  if (RewardSuccessEvent) {
    // Taken before the call, so a callback that starts the next video
    // keeps the callback it leaves behind.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    // Being moved from need not leave a callable empty, so it is emptied explicitly. Otherwise the
    // next video's end could find it still set.
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
    return;
  }
  if (CallbacksController* callbacks =
          require(CallbacksController::instance, "CallbacksController")) {
    callbacks->VideoRewardCallback(isRewarded);
  }
}

// ---------------------------------------------------------------- coins, links, messages

void AdManager::startAddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  // Returns at once; the payment runs in the routine after the wait.
  startRoutine(AddCoinsWithDelay(waitTime, coins, TypeofDesc));
}

Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await waitForSeconds(waitTime);
  // Looked up after the wait, not before, so the payment goes to the controller that exists at
  // that moment.
  if (CallbacksController* callbacks =
          require(CallbacksController::instance, "CallbacksController")) {
    // The reward type is fixed to Coins; TypeofDesc alone tells what the coins were given for.
    callbacks->AddCoins(coins, TypeofDesc, RewardType::Coins);
  }
}

bool AdManager::isWifi_OR_Data_Availble() const {
  const Reachability reach = world().services().reachability();
  // Any other state counts as offline, which stops RequestAd and the rate and share pop-ups.
  return reach == Reachability::ViaCarrierData || reach == Reachability::ViaLocalNetwork;
}

void AdManager::ShowToast(const std::string& msg) {
  if (WebViewController* webView = require(WebViewController::instance, "WebViewController")) {
    webView->ShowToastMsg(msg);
  }
}

void AdManager::ShowMoreGames() {
  world().services().openUrl(kMoreGamesSearch + PublisherName);
}

// ---------------------------------------------------------------- the framework's other pages
//
// The pages and controllers below come with later parts of the framework.
// Each forwarder reaches its target through the target's static instance;
// until a target class is in the build the forwarder says so in the log.

void AdManager::notInBuild(const char* operation, const char* missingClass) {
  log().info(std::string("---- ") + operation + ": no " + missingClass + " in this build");
}

void AdManager::openMenuAdPage() {
  if (MenuAdPage* page = require(MenuAdPage::instance, "MenuAdPage")) page->Open();
}

void AdManager::checkAutoSignIn() {
  if (auto* services = require(PlayServicesController::instance, "PlayServicesController")) {
    services->CheckAutoSignIn();
  }
}

void AdManager::ShowRatePopUp() {
  if (RatePage* page = require(RatePage::instance, "RatePage")) page->Open();
}

void AdManager::ShowSharePopUp() {
  if (SharePage* page = require(SharePage::instance, "SharePage")) page->Open();
}

void AdManager::ShowLeaderBoards() {
  if (auto* services = require(PlayServicesController::instance, "PlayServicesController")) {
    services->ShowLeaderBoards();
  }
}

void AdManager::ShowAchievements() {
  if (auto* services = require(PlayServicesController::instance, "PlayServicesController")) {
    services->ShowAchievements();
  }
}

void AdManager::SubmitScore(int score) {
  if (auto* services = require(PlayServicesController::instance, "PlayServicesController")) {
    // RunActions filters out scores below 1 before calling; other callers reach the leaderboard
    // with whatever they pass.
    services->SubmitScoreToLB(score);
  }
}

void AdManager::UnlockAchievements(int LvlNo) {
  if (auto* services = require(PlayServicesController::instance, "PlayServicesController")) {
    services->Check_UnlockAchievement(LvlNo);
  }
}

void AdManager::ShowSocialBtns() {
  if (auto* panel = require(SocialBtnsController::instance, "SocialBtnsController")) panel->Open();
}

void AdManager::HideSocialBtns() {
  if (auto* panel = require(SocialBtnsController::instance, "SocialBtnsController")) panel->Close();
}

void AdManager::ShowLCMoreGames() {
  if (LCMoreGames* tiles = require(LCMoreGames::instance, "LCMoreGames")) tiles->Open();
}

void AdManager::HideLCMoreGames() {
  if (LCMoreGames* tiles = require(LCMoreGames::instance, "LCMoreGames")) tiles->Close();
}

void AdManager::GoToPush() {
  // Loaded by scene name, whereas the menu is loaded by build index.
  world().loadScene(kPushScene);
}

// ---------------------------------------------------------------- sharing and following

void AdManager::payForSharing(int rewardCoins) {
  // A reward of zero or less starts no routine, so a caller can pass 0 to share or follow without
  // payment.
  if (rewardCoins >= 1)
    startAddCoinsWithDelay(kSocialPayDelay, rewardCoins, RewardDescType::Sharing);
}

bool AdManager::callWebViewActivity(const char* method, const std::string& argument) {
  // Calls a static method of the Android activity with one string argument. A failure is logged
  // here under the method's name, so callers need only the returned flag to decide what follows.
  const NativeCallResult result = world().system<SocialClients>().android().callStatic(
      WebViewActivity::kClassName, method, {argument});
  if (!result.ok()) log().error(std::string(method) + ": " + result.error);
  return result.ok();
}

void AdManager::FacebookShare(int rewardCoins) {
  // A share that failed on the Android side pays nothing.
  if (!callWebViewActivity("FBShare", ShareUrl)) return;
  payForSharing(rewardCoins);
}

void AdManager::ShareIT() {
  // Nothing is paid for this kind of share, so the result is not needed.
  callWebViewActivity("shareIt", "Sharing");
}

void AdManager::follow(const std::string& pageUrl, std::string_view usedKey, int rewardCoins) {
  // Opening the page is what counts; no answer about an actual follow is awaited.
  world().services().openUrl(pageUrl);
  // Written at once, while the coins arrive only after kSocialPayDelay.
  world().store().setString(usedKey, "true");
  payForSharing(rewardCoins);
}

// The four follow methods differ only in page address and stored key; another network would need
// just those two.
void AdManager::FBLike(int rewardCoins) {
  follow(FacebookPageUrl, keys::facebookUsed, rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
  follow(TwitterPageUrl, keys::twitterUsed, rewardCoins);
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
  follow(YoutubePageUrl, keys::youtubeUsed, rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
  follow(InstagramPageUrl, keys::instagramUsed, rewardCoins);
}

}  // namespace cc
