/*
 * Shows the reward at the end of a demonstration level and offers the menu, a retry, the next
 * level or a video that doubles the reward. awake stores the popup's resting position and hides
 * the page, so it has to run before Open, which uses that position for the slide and then reports
 * the page and score to the ad manager.
 */
#include "promo/LevelCompleteSample.h"

#include <cstdint>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/InGameSample.h"
#include "promo/PopUpSlide.h"

namespace cc {

void LevelCompleteSample::describe(ClassBuilder<LevelCompleteSample>& c) {
  c.field("PopUp", &LevelCompleteSample::PopUp)
      .field("RewardTxt", &LevelCompleteSample::RewardTxt)
      .field("rewardCoins", &LevelCompleteSample::rewardCoins)
      .field("score", &LevelCompleteSample::score)
      .op("Open", &LevelCompleteSample::Open)
      .op("CloseClick", &LevelCompleteSample::CloseClick)
      .op("RetryClick", &LevelCompleteSample::RetryClick)
      .op("NextClick", &LevelCompleteSample::NextClick)
      .op("DoubleRewardClick", &LevelCompleteSample::DoubleRewardClick);
}

void LevelCompleteSample::awake() {
  if (GameObject* popUp = require(PopUp, "PopUp")) popUpRest_ = popUp->transform().localPosition();
  gameObject().setActive(false);
}

void LevelCompleteSample::Open() {
  gameObject().setActive(true);
  showReward();
  if (GameObject* popUp = require(PopUp, "PopUp")) slideInFromAbove(world(), *popUp, popUpRest_);
  if (AdManager* ads = require(AdManager::instance, "AdManager")) {
    ads->RunActions(PageType::LC, InGameSample::CurrentLvl, score);
  }
}

void LevelCompleteSample::showReward() {
  if (Text* reward = require(RewardTxt, "RewardTxt")) {
    reward->setText("Reward:" + std::to_string(rewardCoins));
  }
}

void LevelCompleteSample::CloseClick() {
  world().loadScene("MenuSample");
}

void LevelCompleteSample::RetryClick() {
  world().reloadScene();
}

void LevelCompleteSample::NextClick() {
  // Raised before the reload, so that InGameSample shows the new number when it starts again.
  ++InGameSample::CurrentLvl;
  world().reloadScene();
}

void LevelCompleteSample::DoubleRewardClick() {
  AdManager* ads = require(AdManager::instance, "AdManager");
  if (!ads) return;
  // The player may leave the scene before the video reports back, so the callback checks a Ref to
  // the popup.
  ads->ShowRewardVideoWithCallback([self = Ref<LevelCompleteSample>(this)](bool rewarded) {
    if (LevelCompleteSample* popUp = self.get(); popUp && rewarded) popUp->doubled();
  });
}

// Works on the current amount, so repeated videos compound: 500 becomes 1000, then 2000. From
// 1073741824 upwards the result is held at INT32_MAX.
void LevelCompleteSample::doubled() {
  // Doubling a huge amount would leave the int range.
  rewardCoins = rewardCoins > INT32_MAX / 2 ? INT32_MAX : rewardCoins * 2;
  showReward();
  log().info("------ Menu Watched video successfully");
}

}  // namespace cc
