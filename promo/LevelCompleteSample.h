#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Text;

// The demonstration's level-complete popup, with a video that doubles the
// reward. Its object is the popup's page; it is hidden from the start.
class LevelCompleteSample : public Component {
  CC_COMPONENT(LevelCompleteSample)
 public:
  static void describe(ClassBuilder<LevelCompleteSample>& c);

  Ref<GameObject> PopUp;
  Ref<Text> RewardTxt;
  int rewardCoins = 500;
  int score = 1000;

  void awake() override;

  void Open();
  void CloseClick();
  void RetryClick();
  void NextClick();
  void DoubleRewardClick();

 private:
  void doubled();
  void showReward();

  glm::vec3 popUpRest_{0.0f};
};

}  // namespace cc
