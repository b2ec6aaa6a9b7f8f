#pragma once

#include "platform/core/Component.h"

namespace cc {

class Text;

// The framework's demonstration menu: every operation a game calls on the
// ad manager and the ad adapter, one button each.
class MenuSample : public Component {
  CC_COMPONENT(MenuSample)
 public:
  static void describe(ClassBuilder<MenuSample>& c);

  Ref<Text> CoinsTxt;

  void start() override;

  void PlayClick();
  void WatchVideoClick();
  void LeaderBoardsClick();
  void AchievementsClick();
  void MoreGamesClick();
  void FBLogInClick();
  void FBShareClick();
  void SubmitScoreClick();
  void ShowAdClick();
  void ShowRewardVideoClick();
  void IronSourceLoadClick();
  void IronSourceInterstitialClick();
  void IronSourceVideoClick();

 private:
  void watchedVideo();
  void showCoins();
};

}  // namespace cc
