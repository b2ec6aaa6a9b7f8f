#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Rigidbody;

// A coupling between the body on its object and `connectedBody`. It breaks
// when the load it carries goes over `breakForce` (newtons) or `breakTorque`
// (newton-metres); a broken joint is removed from its object at once, which is
// how the game notices a broken coupling.
//
// Who works out the load: between two cars on the rails, the rail system
// (from the cars' masses and the train's motion along and across the track;
// see RailSystem). Once either body moves freely, the physics world holds
// the two together at the point between them and breaks the joint when
// holding takes more than `breakForce`.
class ConfigurableJoint : public Component {
  CC_COMPONENT(ConfigurableJoint)
 public:
  static void describe(ClassBuilder<ConfigurableJoint>& c);

  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  Ref<Rigidbody> connectedBody;
  float breakForce = kUnbreakable;
  float breakTorque = kUnbreakable;

  // The last load worked out for it (0 until the rails load it).
  float currentForce() const { return currentForce_; }
  float currentTorque() const { return currentTorque_; }
  void reportLoad(float force, float torque);
  bool exceedsLimits(float force, float torque) const;
  // Removes the joint from its object.
  void breakApart();
  // The Rigidbody on the joint's own object.
  Rigidbody* body() const;

  void onEnable() override;
  void onDisable() override;

 private:
  float currentForce_ = 0.0f;
  float currentTorque_ = 0.0f;
  mutable Ref<Rigidbody> body_;
};

}  // namespace cc
