#pragma once

#include "platform/core/Component.h"

namespace cc {

class Button;

// Put on any button that should open the rating popup. Once the game is
// rated the button is greyed out: at once when the player rates through the
// popup while it shows, and from the start on every screen built later.
class RateBtnHandler : public Component {
  CC_COMPONENT(RateBtnHandler)
 public:
  static void describe(ClassBuilder<RateBtnHandler>& c);

  void onEnable() override;
  void onDisable() override;
  void start() override;

  void RateClicked();
  void SuccessCallBack();
  void FailCallBack();

 private:
  Button* button();
};

}  // namespace cc
