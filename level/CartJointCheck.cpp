#include "level/CartJointCheck.h"

#include <string>

#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
// RailCart.h reads its piece inline and needs the whole TrackPiece.
#include "platform/track/TrackPiece.h"
#include "ride/AllSounds.h"
#include "ride/SmoothFollow.h"

namespace cc {

namespace {
constexpr int kCrashSound = 3;
// Heavy enough that the wreck lands and stays down.
constexpr float kWreckMass = 100.0f;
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
  throwCartsOffTheRails();
}

// After the level's failure view, so the crash close-up is the one that stays.
void CartJointCheck::throwCartsOffTheRails() {
  for (size_t i = 0; i < allCarts.size(); ++i) {
    RailCart* cart = allCarts[i].get();
    if (!cart) {
      reportMissing("allCarts[" + std::to_string(i) + "]");
      continue;
    }
    cart->setEnabled(false);
    if (Rigidbody* body = cart->body()) {
      body->mass = kWreckMass;
    } else {
      reportMissing("Rigidbody on '" + cart->gameObject().name() + "'");
    }
    GameObject* camera = world().findWithTag("MainCamera");
    SmoothFollow* chase = camera ? camera->getComponent<SmoothFollow>() : nullptr;
    if (chase) {
      chase->CrashCam();
    } else {
      reportMissing("SmoothFollow on the object tagged \"MainCamera\"");
    }
  }
}

}  // namespace cc
