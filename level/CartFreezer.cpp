#include "level/CartFreezer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"

namespace cc {

void CartFreezer::describe(ClassBuilder<CartFreezer>& c) {
  c.field("cartsToFreeze", &CartFreezer::cartsToFreeze)
      .field("unlockCar", &CartFreezer::unlockCar)
      .field("unlockPoint", &CartFreezer::unlockPoint);
}

void CartFreezer::start() {
  hold(true);
}

void CartFreezer::update() {
  if (!unlockCarHasArrived()) return;
  hold(false);
  // Released for good: nothing more to watch.
  setEnabled(false);
}

bool CartFreezer::unlockCarHasArrived() {
  const RailCart* car = unlockCar.get();
  const TrackPiece* point = unlockPoint.get();
  if (!car || !point) {
    // Without them the carts stay held; once in the log is enough.
    if (missingUnlock_.firstTime()) reportMissing(!car ? "unlockCar" : "unlockPoint");
    return false;
  }
  return car->currentPiece() == point;
}

// A kinematic body stands still whatever pushes it, and holds its train.
void CartFreezer::hold(bool held) {
  for (size_t i = 0; i < cartsToFreeze.size(); ++i) {
    const RailCart* cart = cartsToFreeze[i].get();
    Rigidbody* body = cart ? cart->body() : nullptr;
    if (!body) {
      reportMissing("Rigidbody of cartsToFreeze[" + std::to_string(i) + "]");
      continue;
    }
    body->isKinematic = held;
  }
}

}  // namespace cc
