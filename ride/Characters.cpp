#include "ride/Characters.h"

#include "menus/CoasterSlection.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// Seats are modelled in the second coaster's car only; on every other car the
// riders travel out of sight.
constexpr int kCoasterWithSeats = 2;

}  // namespace

void Characters::describe(ClassBuilder<Characters>& c) {
  c.field("target", &Characters::target)
      .field("isWalking", &Characters::isWalking)
      .field("isEntered", &Characters::isEntered)
      .field("speed", &Characters::speed)
      .field("currentTargetPos", &Characters::currentTargetPos)
      .field("anim", &Characters::anim)
      .field("isStationCharacter", &Characters::isStationCharacter)
      .field("currentCart", &Characters::currentCart)
      .field("currentYpos", &Characters::currentYpos)
      .field("idleRandom", &Characters::idleRandom)
      .op("ActivateStationCharacters", &Characters::ActivateStationCharacters);
}

void Characters::start() {
  anim = gameObject().getComponent<Animator>();
  // Bystanders stroll on the spot for the whole level.
  if (!isStationCharacter) setTrigger("walking");
}

void Characters::ActivateStationCharacters() {
  // Every later station stop calls the whole platform's list again; someone
  // already seated stays in the seat.
  if (isEntered) return;
  if (GameObject* cart = world().find(currentCart)) {
    // From now on the passenger rides with the cart, also while still walking.
    gameObject().setParent(cart, true);
  } else {
    reportMissing("cart object \"" + currentCart + "\"");
  }
  isWalking = true;
  setTrigger("walking");
}

void Characters::update() {
  const auto frameTime = static_cast<float>(world().time().deltaTime());
  if (isWalking) walkTowardsSeat(frameTime);
  if (isEntered) settleInSeat(frameTime);
}

void Characters::walkTowardsSeat(float frameTime) {
  GameObject* seat = target.get();
  if (!seat) {
    if (missingTarget_.firstTime()) reportMissing("target");
    return;
  }
  Transform& body = transform();
  body.setPosition(moveTowards(body.position(), seat->transform().position(), speed * frameTime));
}

// Eases into the seat a little more every frame, from wherever it is now.
void Characters::settleInSeat(float frameTime) {
  if (CoasterSlection::currentCoaster != kCoasterWithSeats) {
    gameObject().setActive(false);
    return;
  }
  Transform& body = transform();
  const float blend = frameTime * speed;
  const glm::vec3 current = body.localPosition();
  body.setLocalPosition(lerpClamped(current, glm::vec3(current.x, currentYpos, current.z), blend));
  const glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};
  body.setLocalRotation(lerpClamped(body.localRotation(), upright, blend));
}

void Characters::onTriggerEnter(GameObject& other) {
  const std::string& volume = other.name();
  sitDownIfAtSeat(volume);
  playRideAnimation(volume);
}

void Characters::sitDownIfAtSeat(const std::string& volume) {
  // Someone standing in a seat volume before boarding stays where they are.
  if (volume != currentTargetPos || !isWalking) return;
  log().info("reached");
  isWalking = false;
  isEntered = true;
  setTrigger("enter");
  freezeBody();
}

void Characters::playRideAnimation(const std::string& volume) {
  if (volume == triggers::kLoopSound) pickIdleVariant();
  if (volume == triggers::kCalmSound) {
    // A calm stretch right after a climb: the cheer that is still waiting to
    // play would come too late, so it is dropped.
    resetTrigger("excited1");
    setTrigger("idle");
  }
  if (volume == triggers::kClimbSound) setTrigger("excited1");
  if (volume == triggers::kDropSound) setTrigger("excited2");
}

void Characters::pickIdleVariant() {
  idleRandom = world().random().range(1, 3);
  setTrigger(idleRandom == 2 ? "idle3" : "idle2");
}

void Characters::setTrigger(std::string_view name) {
  if (Animator* animator = require(anim, "anim (Animator)"))
    animator->SetTrigger(std::string(name));
}

void Characters::resetTrigger(std::string_view name) {
  if (Animator* animator = require(anim, "anim (Animator)")) {
    animator->ResetTrigger(std::string(name));
  }
}

// Seated, the passenger rides exactly where the cart carries it, and no bump
// of the ride knocks it out of its seat.
void Characters::freezeBody() {
  if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
    body->constraints = RigidbodyConstraints::FreezeAll;
  } else {
    reportMissing("Rigidbody");
  }
}

}  // namespace cc
