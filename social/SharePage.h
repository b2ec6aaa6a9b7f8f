#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Text;

// The framework's sharing popup: its share button hands the game's link to
// the Android side to post on Facebook, marks the game shared ("IsFBShared")
// and pays the sharing coins two seconds later. The close button grows in a
// while after the popup, so the player reads the offer first. Its object is
// the popup; it is hidden from the start.
class SharePage : public Component {
  CC_COMPONENT(SharePage)
 public:
  static void describe(ClassBuilder<SharePage>& c);

  static inline Ref<SharePage> instance;

  Ref<GameObject> PopUp;
  Ref<GameObject> CloseBtn;
  Ref<Text> Desc;

  void awake() override;

  void Open();
  void Close();
  void ShareClick();
  bool isShown() const;

 private:
  void growCloseButton();

  glm::vec3 popUpRest_{0.0f};
  glm::vec3 closeScale_{1.0f};
};

}  // namespace cc
