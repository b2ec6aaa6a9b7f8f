#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameObject;
class RailCart;
class Transform;

// The chase camera. It keeps a point fixed in the frame of a pivot that rides
// with the player's cart, and slowly turns that pivot to swing the view round
// the cart (behind, beside, in front). Track triggers and failures switch it
// between fixed presets.
//
// After a crash the close-up's slow damping would leave the camera where the
// crash began while the wreck flies on, looking at empty track. So from
// CrashCam() on the camera also stays within a few metres of the wreck, above
// the ground, upright, on the far side of it from the rest of the train, and
// turned to have it near the middle of the picture, however the wreck
// tumbles. The presets a tumbling wreck still switches on its way through the
// camera volumes change the fields, but not that.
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
  bool isFramingWreck() const { return framingWreck_; }

 private:
  glm::vec3 wantedPosition(const Transform& pivot) const;
  void keepWreckInFrame(const glm::vec3& wreck);
  glm::vec3 middleOfTheCar(const Transform& pivot) const;
  std::optional<glm::vec3> awayFromTheRestOfTheTrain(const glm::vec3& wreck) const;
  Transform* pivot();
  glm::vec3 fromRotDegrees() const;
  glm::vec3 toRotDegrees() const;

  ReportOnce missingTarget_;
  bool framingWreck_ = false;
  // The other cars, which tumble after the lead car once off the rails.
  std::vector<Ref<RailCart>> restOfTheTrain_;
  float groundHeight_ = 0.0f;
};

}  // namespace cc
