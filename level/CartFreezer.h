#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class RailCart;
class TrackPiece;

// Holds a group of carts where they stand (a second train waiting in the
// park) until a given cart, usually the player's, reaches a given piece.
class CartFreezer : public Component {
  CC_COMPONENT(CartFreezer)
 public:
  static void describe(ClassBuilder<CartFreezer>& c);

  std::vector<Ref<RailCart>> cartsToFreeze;
  Ref<RailCart> unlockCar;
  Ref<TrackPiece> unlockPoint;

  void start() override;
  void update() override;

 private:
  void hold(bool held);
  bool unlockCarHasArrived();

  ReportOnce missingUnlock_;
};

}  // namespace cc
