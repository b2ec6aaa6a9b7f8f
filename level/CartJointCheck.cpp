#include "level/CartJointCheck.h"

#include <string>

#include "level/CrashedTrain.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "ride/AllSounds.h"
#include "ride/SmoothFollow.h"
#include "state/FailureCause.h"

namespace cc {

namespace {
constexpr int kCrashSound = 3;
// Heavy enough that the wreck lands and stays down.
}  // namespace

void CartJointCheck::describe(ClassBuilder<CartJointCheck>& c) {
  c.field("allCarts", &CartJointCheck::allCarts)
      .field("gameIsRunning", &CartJointCheck::gameIsRunning);
}

void CartJointCheck::start() {
  gameIsRunning = true;
  for (RailCart* cart : world().findObjectsOfType<RailCart>()) allCarts.emplace_back(cart);
}

void CartJointCheck::update() {
  if (!gameIsRunning || gameObject().getComponent<ConfigurableJoint>()) return;
  crash();
}

void CartJointCheck::crash() {
  LastFailure::note(FailureCause::CouplingsBroke);
  log().info("failed");
  gameIsRunning = false;
  // The crash goes on in a scene without sounds: each missing part is only
  // reported.
  if (AllSounds* sounds = require(AllSounds::_instance, "AllSounds._instance")) {
    sounds->PlayClip(kCrashSound);
  }
  log().info("crashed");
  if (GameManager* controller = require(GameManager::_instance, "GameManager._instance")) {
    controller->LevelFailed();
  }
  wreckTrain(*this, allCarts);
}

}  // namespace cc
