#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// A level chase camera: it trails `distance` behind the target on the
// horizontal plane, easing its heading and height towards the target's.
class SmoothFollow2 : public Component {
  CC_COMPONENT(SmoothFollow2)
 public:
  static void describe(ClassBuilder<SmoothFollow2>& c);

  Ref<GameObject> target;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

  // After every update, so that the target has moved for this frame.
  void lateUpdate() override;
};

}  // namespace cc
