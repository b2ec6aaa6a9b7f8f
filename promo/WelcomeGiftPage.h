#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/core/Component.h"

namespace cc {

class Button;
class GameObject;
class Text;

// The first launch's gift: a page that drops in with the gift's coins and a
// claim button. Closing it lets the launch go on to the main menu. Its
// object is the page; it is hidden from the start.
class WelcomeGiftPage : public Component {
  CC_COMPONENT(WelcomeGiftPage)
 public:
  static void describe(ClassBuilder<WelcomeGiftPage>& c);

  static inline Ref<WelcomeGiftPage> instance;

  Ref<GameObject> PopUp;
  Ref<Button> ClaimBtn;
  Ref<Text> Desc;
  std::string PrivacyPolicyUrl;

  void awake() override;

  void Open();
  void Close();
  void claimBtnClick();
  void Privacy();
  bool isShown() const;

 private:
  glm::vec3 popUpRest_{0.0f};
  bool claimed_ = false;
};

}  // namespace cc
