#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// A chase camera that steps straight towards a point above and behind the
// target, never overshooting, and keeps looking at it.
class SmoothFollowNew : public Component {
  CC_COMPONENT(SmoothFollowNew)
 public:
  static void describe(ClassBuilder<SmoothFollowNew>& c);

  Ref<GameObject> target;
  float distance = 3.0f;
  float height = 1.0f;
  float positionDamping = 6.0f;
  float rotationDamping = 60.0f;

  void update() override;
};

}  // namespace cc
