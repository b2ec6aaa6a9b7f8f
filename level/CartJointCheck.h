#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace cc {

class RailCart;

// On each car coupled behind another: when its coupling breaks (the physics
// removes a broken joint from its car) the ride crashes, once.
class CartJointCheck : public Component {
  CC_COMPONENT(CartJointCheck)
 public:
  static void describe(ClassBuilder<CartJointCheck>& c);

  std::vector<Ref<RailCart>> allCarts;
  // Cleared once the crash has been handled.
  bool gameIsRunning = false;

  void start() override;
  void update() override;

 private:
  void crash();
};

}  // namespace cc
