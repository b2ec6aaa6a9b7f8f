#pragma once

#include "platform/core/Component.h"

namespace cc {

// Sits on a "cartPhysicChanger" trigger volume and carries the strength the
// train's couplings take when the cart passes it: lowered before a curve that
// must not be taken too fast, raised again after it.
class CartPhysicChanger : public Component {
  CC_COMPONENT(CartPhysicChanger)
 public:
  static void describe(ClassBuilder<CartPhysicChanger>& c);

  // Both the break force and the break torque of every coupling.
  int breakTorque = 0;
};

}  // namespace cc
