#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// The demonstration's level-failed popup. Its object is the page; hidden at
// first.
class LevelFailSample : public Component {
  CC_COMPONENT(LevelFailSample)
 public:
  static void describe(ClassBuilder<LevelFailSample>& c);

  Ref<GameObject> PopUp;

  void awake() override;

  void Open();
  void CloseClick();
  void RetryClick();

 private:
  glm::vec3 popUpRest_{0.0f};
};

}  // namespace cc
