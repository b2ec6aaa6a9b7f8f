#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "promo/GameCategory.h"
#include "promo/PageType.h"
#include "promo/RewardDescType.h"
#include "promo/RewardType.h"
#include "promo/RewardVideoCallback.h"

namespace cc {

class GameObject;

// The advertising framework's manager. It lives on the framework's
// persistent object of the start scene for the whole run: it starts the
// launch (welcome gift, then the main menu), answers the page every screen
// reports with interstitial requests and showings and the rating and sharing
// popups, rotates interstitials and rewarded videos over three networks with
// a least delay between two interstitials, and pays rewarded videos.
//
// The game treats it as optional: every caller checks `instance` first.
class AdManager : public Component {
  CC_COMPONENT(AdManager)
 public:
  static void describe(ClassBuilder<AdManager>& c);

  static inline Ref<AdManager> instance;

  AdManager();

  // ---- settings of the start scene
  Ref<GameObject> Loading;
  GameCategory Game_Category = GameCategory::Driving;
  float menuAdDelay = 1.0f;
  std::string AllCommonUrl;
  std::string MenuAdUrl;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  // The store search "market://search?q=pub:" is made with.
  std::string PublisherName;
  // The maker's pages on the social networks.
  std::string FacebookPageUrl;
  std::string TwitterPageUrl;
  std::string YoutubePageUrl;
  std::string InstagramPageUrl;
  // A run started straight in a later scene (tests, scripts, --scene): it
  // counts as a launch that has already reached the menu, so it opens no
  // gift page and nothing pulls it back to the menu.
  bool launchedInScene = false;

  // ---- tuning, replaced by the remote configuration when it arrives
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;
  int RateCoins = 0;
  int ShareCoins = 0;
  std::string RateDesc;
  std::string ShareDesc;
  std::string ShareUrl;
  float PopUpDelayTime = 1.0f;
  std::vector<int> AdInPages{1, 0, 0, 4, 0, 6};
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;
  float LcAdDelay = 0.0f;
  float LfAdDelay = 0.0f;
  float PreLfAdDelay = 0.0f;
  float LsAdDelay = 0.0f;
  float UpgradeAdDelay = 0.0f;

  // ---- state
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int RotationAdCheckCount = 0;
  int RotationVideoAdCheckCount = 0;
  // Game-clock seconds of the last interstitial attempt.
  double LastAdShownTime = 0.0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  RewardVideoCallback RewardSuccessEvent;
  int SessionCount = 0;
  bool IsMenuLoaded = false;
  bool IsMenuAdOpened = false;
  // Downloaded pictures, by the name the renderer knows them under; empty
  // while there is none.
  std::string menuAdImg;
  std::string MenuAdImgLink;
  std::string MenuAdLinkTo;
  std::string MgLink;
  std::string ExitLink;
  std::vector<std::string> MgImgList;
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;

  void awake() override;
  void start() override;

  // ---- the launch
  void LoadFirstScene();
  Routine OpenMenuScene(float waitTime, bool IsFromXml);
  // Runs OpenMenuScene on the ad manager, whoever asks.
  void startOpenMenuScene(float waitTime, bool IsFromXml);

  // ---- pages and interstitials
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  bool CheckAndDisplayPopUp(int LvlNo);
  void RequestAd();
  void RequestAdWithDelay();
  void RequestRewardVideo();
  void ShowAd();
  void SetInitialAdIndex();

  // ---- rewarded videos
  void ShowRewardVideo(int coins, RewardType type);
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void VideoWatchedSuccessfully(bool isRewarded);

  // ---- coins, links and messages
  Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  // Runs AddCoinsWithDelay on the ad manager, so that the wait outlives the
  // screen that asked for it.
  void startAddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  bool isWifi_OR_Data_Availble() const;
  void ShowToast(const std::string& msg);
  void ShowMoreGames();

  // ---- the framework's other pages
  void ShowRatePopUp();
  void ShowSharePopUp();
  void ShowLeaderBoards();
  void ShowAchievements();
  void SubmitScore(int score);
  void UnlockAchievements(int LvlNo);
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  void GoToPush();

  // ---- sharing and following the maker
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void FBLike(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void InstagramFollow(int rewardCoins);

 private:
  void onSceneLoaded(const std::string& name, int buildIndex);
  void showRewardVideoOfRotation();
  void setLoadingShown(bool shown);
  void openMenuAdPage();
  void checkAutoSignIn();
  void follow(const std::string& pageUrl, std::string_view usedKey, int rewardCoins);
  void notInBuild(const char* operation, const char* missingClass);
  void payForSharing(int rewardCoins);
  // False when the web-view activity raised an error (logged).
  bool callWebViewActivity(const char* method, const std::string& argument);
  GameCategory gameCategoryValue() const { return Game_Category; }
  RewardType videoRewardTypeValue() const { return VideoRewardType; }
  bool hasRewardCallback() const { return static_cast<bool>(RewardSuccessEvent); }
};

}  // namespace cc
