#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// The framework's "leave the game?" popup. It is hidden from the moment it is
// created; its buttons close it again or quit. On the main menu the back key
// opens it (see NavigateBack).
class ExitPopUp : public Component {
  CC_COMPONENT(ExitPopUp)
 public:
  static void describe(ClassBuilder<ExitPopUp>& c);

  static inline Ref<ExitPopUp> instance;

  Ref<GameObject> ExitInNoNet;
  Ref<GameObject> PopUp;
  Ref<GameObject> YesBtn;
  Ref<GameObject> NoBtn;

  void awake() override;
  void YesClick();
  void NoClick();
  // Opens the panel; the game itself only opens it through the back key.
  void Show();
  bool isShown() const;
};

}  // namespace cc
