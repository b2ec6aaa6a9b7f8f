#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameObject;
class Transform;

// The chase camera. It keeps a point fixed in the frame of a pivot that rides
// with the player's cart, and slowly turns that pivot to swing the view round
// the cart (behind, beside, in front). Track triggers and failures switch it
// between fixed presets.
class SmoothFollow : public Component {
  CC_COMPONENT(SmoothFollow)
 public:
  static void describe(ClassBuilder<SmoothFollow>& c);

  Ref<GameObject> target;
  float distance = 3.0f;
  float height = 3.0f;
  float damping = 5.0f;
  bool smoothRotation = true;
  bool followBehind = true;
  float rotationDamping = 10.0f;
  static inline Ref<SmoothFollow> _instance;
  glm::quat fromRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat toRot{1.0f, 0.0f, 0.0f, 0.0f};
  float wantedRotation = 0.0f;

  void start() override;
  void fixedUpdate() override;
  void update() override;

  void SwitchCamera(int index);
  void CrashCam();

 private:
  glm::vec3 wantedPosition(const Transform& pivot) const;
  Transform* pivot();
  glm::vec3 fromRotDegrees() const;
  glm::vec3 toRotDegrees() const;

  ReportOnce missingTarget_;
};

}  // namespace cc
