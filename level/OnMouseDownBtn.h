#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameManager;

// Makes a scene object a tappable button: a tap punches its scale and acts a
// moment later, by the object's name. In the level scene it drives the pause
// overlay and the other-cart help popup; on menu screens it only animates.
class OnMouseDownBtn : public Component {
  CC_COMPONENT(OnMouseDownBtn)
 public:
  static void describe(ClassBuilder<OnMouseDownBtn>& c);

  // Clear on buttons that must work while the game clock stands still: the
  // delayed action would wait in game time, which doesn't pass at time scale 0.
  bool EnablePress = true;

  void onTap() override;
  bool answersTaps() const override { return true; }
  void AfterClick();

 private:
  void punch();
  void resumeRide();
  void leaveForGarage();
  void retryLevel();
  void closeOtherCartHelp();
  void hidePausePage();
  GameManager* controller();
};

}  // namespace cc
