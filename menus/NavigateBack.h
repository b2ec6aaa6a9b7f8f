#pragma once

#include "platform/core/Component.h"

namespace cc {

// The device's back key on the menu and result screens. Every such scene
// carries one; it checks the key each frame, because nothing else answers
// the key outside the level scenes (the level controller has its own pause
// handling there).
//
// By scene: the garage goes back to level selection, level selection to the
// garage (its back action), the result screens to level selection, settings
// back to the garage, and the main menu hands the key to the web view (its
// exit page), or offline opens or closes the game's own exit popup.
class NavigateBack : public Component {
  CC_COMPONENT(NavigateBack)
 public:
  static void describe(ClassBuilder<NavigateBack>& c);

  void update() override;
  // Acts only in the frame in which the back key went down.
  void Navigate();

 private:
  void backOnTheMenu();
  void toggleExitPopUp();
};

}  // namespace cc
