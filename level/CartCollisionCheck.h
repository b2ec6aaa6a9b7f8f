#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

class RailCart;

// On the player's cars: running into the other cart throws the whole train
// off the rails and loses the level.
class CartCollisionCheck : public Component {
  CC_COMPONENT(CartCollisionCheck)
 public:
  static void describe(ClassBuilder<CartCollisionCheck>& c);

  std::vector<Ref<RailCart>> allCarts;

  void start() override;
  void onCollisionEnter(GameObject& other) override;

 private:
  void hitByTheOtherCart(const glm::vec3& otherCartAt);
  void throwCart(RailCart& cart, const glm::vec3& otherCartAt);
};

}  // namespace cc
