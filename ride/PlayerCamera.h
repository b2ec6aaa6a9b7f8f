#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameObject;

// A camera that keeps level with a followed object along the z axis, either
// alongside it (front) or `distance` behind it (back), matching its roll.
class PlayerCamera : public Component {
  CC_COMPONENT(PlayerCamera)
 public:
  static void describe(ClassBuilder<PlayerCamera>& c);

  Ref<GameObject> Player;
  float distance = 0.0f;
  float damping = 0.0f;
  glm::vec3 fromPos{0.0f};
  glm::vec3 toPos{0.0f};
  glm::quat fromRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat toRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool isFront = true;
  bool isBack = false;

  void update() override;

 private:
  // Blends the camera towards the followed object's z (less `zOffset`) and
  // roll (less `rollOffset` degrees).
  void follow(const GameObject& player, float zOffset, float rollOffset);
  glm::vec3 fromRotDegrees() const;
  glm::vec3 toRotDegrees() const;

  ReportOnce missingPlayer_;
};

}  // namespace cc
