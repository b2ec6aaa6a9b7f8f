#include "level/CartCollisionCheck.h"

#include <string>
#include <string_view>

#include "level/CrashedTrain.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "state/FailureCause.h"
#include "state/SceneNames.h"

namespace cc {

namespace {
constexpr float kBlastForce = 2.0f;
constexpr float kBlastRadius = 20.0f;
constexpr float kBlastLift = 20.0f;
}  // namespace

void CartCollisionCheck::describe(ClassBuilder<CartCollisionCheck>& c) {
  c.field("allCarts", &CartCollisionCheck::allCarts);
}

void CartCollisionCheck::start() {
  for (RailCart* cart : world().findObjectsOfType<RailCart>()) allCarts.emplace_back(cart);
}

void CartCollisionCheck::onCollisionEnter(GameObject& other) {
  log().info("name of collistion " + other.name());
  if (other.name() == names::kOtherCart) hitByTheOtherCart(other.transform().position());
}

// Every car of the player's train reports its own hit, and each hit fails
// the level again; the controller's failure scene still opens only once.
void CartCollisionCheck::hitByTheOtherCart(const glm::vec3& otherCartAt) {
  LastFailure::note(FailureCause::HitOtherCart);
  GameManager* controller = require(GameManager::_instance, "GameManager._instance");
  if (controller) controller->isLevelFailed = true;
  for (size_t i = 0; i < allCarts.size(); ++i) {
    if (RailCart* cart = allCarts[i].get()) {
      throwCart(*cart, otherCartAt);
    } else {
      reportMissing("allCarts[" + std::to_string(i) + "]");
    }
    // After the throw, so that the failure's wide view is the camera that stays.
    if (controller) controller->LevelFailed();
  }
}

void CartCollisionCheck::throwCart(RailCart& cart, const glm::vec3& otherCartAt) {
  Rigidbody* body = leaveRailsAsWreck(cart);
  if (!body) {
    reportMissing("Rigidbody on '" + cart.gameObject().name() + "'");
    return;
  }
  // The wreck may slide and spin, but it stays on its wheels.
  body->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  body->addExplosionForce(kBlastForce, otherCartAt, kBlastRadius, kBlastLift);
  body->interpolation = RigidbodyInterpolation::Interpolate;
}

}  // namespace cc
