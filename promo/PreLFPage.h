#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace cc {

class GameObject;
class LevelFailSample;

// The demonstration's "You Crashed" popup before the level-failed one: a
// video would let the player go on. Its object is the page; hidden at first.
class PreLFPage : public Component {
  CC_COMPONENT(PreLFPage)
 public:
  static void describe(ClassBuilder<PreLFPage>& c);

  Ref<GameObject> PopUp;
  Ref<LevelFailSample> levelFailPopUp;

  void awake() override;

  void Open();
  void CloseClick();
  void WatchVideoClick();
  void ContinueClick();

 private:
  glm::vec3 popUpRest_{0.0f};
};

}  // namespace cc
