/*
 * Turns cars into wrecks: wreckTrain passes each live car to leaveRailsAsWreck and reports missing
 * parts, while a derailment calls leaveRailsAsWreck directly and adds its own constraints.
 */
#include "level/CrashedTrain.h"

#include <string>

#include "level/WreckDebris.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "ride/SmoothFollow.h"
#include "state/SceneNames.h"

namespace cc {

void wreckTrain(const Component& reporter, const std::vector<Ref<RailCart>>& carts) {
  GameObject* camera = reporter.world().findWithTag(tags::kMainCamera);
  for (size_t i = 0; i < carts.size(); ++i) {
    RailCart* cart = carts[i].get();
    if (!cart) {
      reporter.reportMissing("allCarts[" + std::to_string(i) + "]");
      continue;
    }
    if (!leaveRailsAsWreck(*cart)) {
      reporter.reportMissing("Rigidbody on '" + cart->gameObject().name() + "'");
    }
    // Reached once per live car, even one without a body, so three cars mean three CrashCam calls
    // or three reports.
    if (SmoothFollow* chase = camera ? camera->getComponent<SmoothFollow>() : nullptr) {
      chase->CrashCam();
    } else {
      reporter.reportMissing("SmoothFollow on the object tagged \"MainCamera\"");
    }
  }
}

Rigidbody* leaveRailsAsWreck(RailCart& cart) {
  cart.setEnabled(false);
  if (WreckDebris* debris = cart.gameObject().getComponent<WreckDebris>()) debris->breakOff();
  Rigidbody* body = cart.body();
  // Without a body the car has still left the rails and shed its debris.
  if (body) {
    body->mass = kWreckMass;
    body->layer = CollisionLayer::Wreck;
  }
  return body;
}

}  // namespace cc
