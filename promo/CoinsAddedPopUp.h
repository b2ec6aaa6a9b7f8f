#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "promo/RewardDescType.h"

namespace cc {

class GameObject;
class Text;

// Thanks the player for a reward and offers one more video for more coins.
// Its object is the popup's page; it is hidden from the start.
class CoinsAddedPopUp : public Component {
  CC_COMPONENT(CoinsAddedPopUp)
 public:
  static void describe(ClassBuilder<CoinsAddedPopUp>& c);

  static inline Ref<CoinsAddedPopUp> instance;

  Ref<GameObject> PopUp;
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;
  Ref<Text> RewardDesc;

  void awake() override;

  void Open(int Coins, RewardDescType rewardType);
  void Close();
  void WatchVideoClick();
  bool isShown() const;

 private:
  void paidForAnotherVideo();
  void slideIn();
  void growCloseButton();

  glm::vec3 popUpRest_{0.0f};
};

}  // namespace cc
