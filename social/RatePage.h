#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "social/RateSuccessCheck.h"

namespace cc {

class GameObject;
class Text;

// The framework's rating popup: five stars, then a button to the store for
// four or five of them, or a thank-you button for fewer. Either button marks
// the game rated ("IsRated"), so the popup is never offered again; only the
// store button pays the rating coins, two seconds later, through the ad
// manager. Its object is the popup; it is hidden from the start.
class RatePage : public Component {
  CC_COMPONENT(RatePage)
 public:
  static void describe(ClassBuilder<RatePage>& c);

  static inline Ref<RatePage> instance;
  // Raised after the player rated or thanked; rate buttons listen to grey out.
  static inline RateSuccessCheck RateSuccessCallBack;

  Ref<GameObject> PopUp;
  // The lit stars, first star first.
  std::vector<Ref<GameObject>> FillStars;
  Ref<GameObject> RateBtn;
  Ref<GameObject> ThankYouBtn;
  Ref<Text> Desc;

  void awake() override;

  void Open();
  void Close();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
  bool isShown() const;

 private:
  void showButton(Ref<GameObject>& button, const char* name, bool shown);

  glm::vec3 popUpRest_{0.0f};
};

}  // namespace cc
