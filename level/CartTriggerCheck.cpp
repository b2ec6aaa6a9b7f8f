#include "level/CartTriggerCheck.h"

#include <glm/geometric.hpp>
#include <string>

#include "level/CartPhysicChanger.h"
#include "level/CrashedTrain.h"
#include "level/GameManager.h"
#include "platform/core/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/ui/Slider.h"
#include "ride/AllSounds.h"
#include "ride/Characters.h"
#include "ride/SmoothFollow.h"
#include "ride/SpeedControl.h"
#include "state/FailureCause.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The speed check fails the level this far below the cap and above.
constexpr float kSafetyMargin = 10.0f;

constexpr int kClimbSound = 0;
constexpr int kCalmSound = 1;
constexpr int kDropSound = 2;

// Off the rails and this still for this long: the train is not going anywhere.
constexpr float kRestSpeed = 0.1f;  // m/s, and rad/s for the turn
constexpr double kRestSeconds = 1.0;

}  // namespace

void CartTriggerCheck::describe(ClassBuilder<CartTriggerCheck>& c) {
  c.field("allCarts", &CartTriggerCheck::allCarts)
      .field("allCharacters", &CartTriggerCheck::allCharacters)
      .field("allStationCharacters", &CartTriggerCheck::allStationCharacters)
      .field("allJoints", &CartTriggerCheck::allJoints);
}

void CartTriggerCheck::start() {
  const World& w = world();
  for (RailCart* cart : w.findObjectsOfType<RailCart>()) allCarts.emplace_back(cart);
  for (Characters* person : w.findObjectsOfType<Characters>()) allCharacters.emplace_back(person);
  for (GameObject* waiting : w.findAllWithTag(tags::kStationCharacters)) {
    allStationCharacters.emplace_back(waiting);
  }
  for (ConfigurableJoint* joint : w.findObjectsOfType<ConfigurableJoint>()) {
    allJoints.emplace_back(joint);
  }
}

// ---------------------------------------------------------------- dispatch

const std::array<CartTriggerCheck::Row, 20>& CartTriggerCheck::triggerTable() {
  using T = CartTriggerCheck;
  static const std::array<Row, 20> table{{
      {triggers::kBrake, &T::startBrakingLesson},
      {triggers::kPark, &T::park},
      {triggers::kStation, &T::stopAtStation},
      {triggers::kSwitchLesson, &T::startSwitchLesson},
      {triggers::kTrackCrossed, &T::stopOnCrossedTrack},
      {triggers::kLevelFailed, &T::derail},
      {triggers::kWakeOtherCartWithHelp, &T::wakeOtherCartWithHelp},
      {triggers::kWakeOtherCart, &T::wakeOtherCart},
      {triggers::kCanSwitch, &T::allowSwitching},
      {triggers::kCannotSwitch, &T::forbidSwitching},
      {triggers::kSpeedCheck, &T::checkSpeed},
      {triggers::kCam0, &T::switchCamera<0>},
      {triggers::kCam1, &T::switchCamera<1>},
      {triggers::kCam2, &T::switchCamera<2>},
      {triggers::kCam3, &T::switchCamera<3>},
      {triggers::kCam4, &T::switchCamera<4>},
      {triggers::kCouplingChanger, &T::setCouplingStrength},
      {triggers::kClimbSound, &T::playClimbSound},
      {triggers::kDropSound, &T::playDropSound},
      {triggers::kCalmSound, &T::playCalmSound},
  }};
  return table;
}

// Volumes are known by their object's name, not their tag. The table keeps
// working after a failure: a lost ride still stops at the next station.
void CartTriggerCheck::onTriggerEnter(GameObject& other) {
  for (const Row& row : triggerTable()) {
    if (other.name() == row.name) (this->*row.effect)(other);
  }
}

// ---------------------------------------------------------------- lessons

void CartTriggerCheck::startBrakingLesson(GameObject& volume) {
  // Also while the HUD is hidden: a pause pressed just before the trigger hides it for the
  // moment the clock still runs, and the lesson must still free the lever.
  GameObject* sliderObject = world().findIncludingInactive(names::kSlider);
  if (Slider* slider = sliderObject ? sliderObject->getComponent<Slider>() : nullptr) {
    slider->setEnabled(true);
  } else {
    reportMissing("Slider on \"" + std::string(names::kSlider) + "\"");
  }
  log().info("apply breaks");
  if (GameManager* gm = controller()) {
    gm->firstBreakHelp = true;
    if (GameObject* hand = require(gm->handStopAnimation, "handStopAnimation of GameManager")) {
      hand->setActive(true);
    }
  }
  // Held until the player pulls the slider right down (the speed control).
  world().time().setTimeScale(0.0f);
  log().info(volume.name() + " triggerd");
}

void CartTriggerCheck::startSwitchLesson(GameObject& /*volume*/) {
  GameManager::gameIsActive = false;
  if (GameManager* gm = controller()) {
    gm->firstSwitchHelp = true;
    if (GameObject* hand = require(gm->trackSwitchHandAnim, "trackSwitchHandAnim of GameManager")) {
      hand->setActive(true);
    }
  }
  // Held until the player presses the switch button.
  world().time().setTimeScale(0.0f);
}

void CartTriggerCheck::allowSwitching(GameObject& /*volume*/) {
  setSwitching(true);
}

void CartTriggerCheck::forbidSwitching(GameObject& /*volume*/) {
  setSwitching(false);
}

void CartTriggerCheck::setSwitching(bool allowed) {
  GameObject* object = world().find(names::kControl);
  if (SpeedControl* control = object ? object->getComponent<SpeedControl>() : nullptr) {
    control->canSwitch = allowed;
  } else {
    reportMissing("SpeedControl on \"" + std::string(names::kControl) + "\"");
  }
}

// ---------------------------------------------------------------- stops

void CartTriggerCheck::park(GameObject& /*volume*/) {
  log().info("parked");
  if (GameManager* gm = controller()) gm->CartParked();
  stopUnderLeadCart();
}

void CartTriggerCheck::stopAtStation(GameObject& /*volume*/) {
  if (GameManager* gm = controller()) gm->ReachedStation();
  stopUnderLeadCart();
  for (size_t i = 0; i < allStationCharacters.size(); ++i) {
    GameObject* waiting = allStationCharacters[i].get();
    Characters* person = waiting ? waiting->getComponent<Characters>() : nullptr;
    if (person) {
      person->ActivateStationCharacters();
    } else {
      reportMissing("Characters of allStationCharacters[" + std::to_string(i) + "]");
    }
  }
}

// The ride stops as at a station; the controller then fails the level.
void CartTriggerCheck::stopOnCrossedTrack(GameObject& /*volume*/) {
  LastFailure::note(FailureCause::WrongTrack);
  if (GameManager* gm = controller()) {
    gm->isLevelFailed = true;
    gm->ReachedStation();
  }
}

// The brakes of the piece under the lead cart hold the train there.
void CartTriggerCheck::stopUnderLeadCart() {
  GameObject* lead = world().find(names::kLeadCar);
  RailCart* cart = lead ? lead->getComponent<RailCart>() : nullptr;
  TrackPiece* piece = cart ? cart->currentPiece() : nullptr;
  if (!piece) {
    reportMissing("track piece under the RailCart on \"" + std::string(names::kLeadCar) + "\"");
    return;
  }
  piece->brakeTargetSpeed = 0.0f;
}

// ---------------------------------------------------------------- the other cart

void CartTriggerCheck::wakeOtherCartWithHelp(GameObject& volume) {
  GameManager::gameIsActive = false;
  wakeOtherCart(volume);
  if (GameManager* gm = controller()) {
    // The popup lives in the world; at the origin it is in view.
    if (GameObject* popup = require(gm->aiHelpPopUp, "aiHelpPopUp of GameManager")) {
      popup->transform().setPosition({0.0f, 0.0f, 0.0f});
    }
  }
  // Held until the player closes the popup.
  world().time().setTimeScale(0.0f);
}

void CartTriggerCheck::wakeOtherCart(GameObject& /*volume*/) {
  GameManager* gm = controller();
  if (!gm) return;
  if (GameObject* other = require(gm->AiCart, "AiCart of GameManager")) other->setActive(true);
}

// ---------------------------------------------------------------- cameras and sounds

template <int Preset>
void CartTriggerCheck::switchCamera(GameObject& /*volume*/) {
  // The chase camera becomes the instance when the opening shot ends. A ride started before
  // that (the back key shows the HUD early) has no chase camera to switch yet.
  if (SmoothFollow* chase = SmoothFollow::_instance.get()) chase->SwitchCamera(Preset);
}

void CartTriggerCheck::playClimbSound(GameObject& /*volume*/) {
  log().info("Upwards");
  playRideSound(kClimbSound);
}

void CartTriggerCheck::playDropSound(GameObject& /*volume*/) {
  log().info("Downwards");
  playRideSound(kDropSound);
}

void CartTriggerCheck::playCalmSound(GameObject& /*volume*/) {
  playRideSound(kCalmSound);
}

void CartTriggerCheck::playRideSound(int index) {
  if (AllSounds* sounds = require(AllSounds::_instance, "AllSounds._instance")) {
    sounds->PlayClip(index);
  }
}

// ---------------------------------------------------------------- couplings

// Every coupling of the scene takes the volume's strength, as force and as
// torque alike.
void CartTriggerCheck::setCouplingStrength(GameObject& volume) {
  const CartPhysicChanger* changer = volume.getComponent<CartPhysicChanger>();
  if (!changer) {
    reportMissing("CartPhysicChanger on '" + volume.name() + "'");
    return;
  }
  const auto strength = static_cast<float>(changer->breakTorque);
  for (const Ref<ConfigurableJoint>& listed : allJoints) {
    // A coupling that has broken is gone with its car's joint; nothing to set.
    const ConfigurableJoint* joint = listed.get();
    if (!joint) continue;
    ConfigurableJoint* first = joint->gameObject().getComponent<ConfigurableJoint>();
    first->breakForce = strength;
    first->breakTorque = strength;
  }
}

// ---------------------------------------------------------------- crashes

void CartTriggerCheck::checkSpeed(GameObject& /*volume*/) {
  GameManager* gm = controller();
  const SpeedControl* control = require(SpeedControl::_instance, "SpeedControl._instance");
  if (!gm || !control) return;
  if (gm->cartMainSpeed >= control->cartMaxSpeed - kSafetyMargin) {
    LastFailure::note(FailureCause::TooFastAtCrest);
    crash();
  }
}

void CartTriggerCheck::crash() {
  log().info("crashed");
  if (GameManager* gm = controller()) gm->LevelFailed();
  throwPassengersOut();
  // After the level's failure view, so that the crash close-up is the one
  // that stays.
  wreckTrain(*this, allCarts);
}

void CartTriggerCheck::throwPassengersOut() {
  for (size_t i = 0; i < allCharacters.size(); ++i) {
    Characters* person = allCharacters[i].get();
    if (!person) {
      reportMissing("allCharacters[" + std::to_string(i) + "]");
      continue;
    }
    GameObject& figure = person->gameObject();
    if (Rigidbody* body = figure.getComponent<Rigidbody>()) {
      body->useGravity = true;
      body->isKinematic = false;
      body->constraints = RigidbodyConstraints::None;
    } else {
      reportMissing("Rigidbody on '" + figure.name() + "'");
    }
    if (Animator* animator = figure.getComponent<Animator>()) {
      animator->SetTrigger("die");
    } else {
      reportMissing("Animator on '" + figure.name() + "'");
    }
    figure.setParent(nullptr, true);
  }
}

// ---------------------------------------------------------------- derailment

// The level is lost, but it ends at the next station stop or at parking,
// whichever the cars reach; the controller loads the failure scene then.
void CartTriggerCheck::derail(GameObject& /*volume*/) {
  LastFailure::note(FailureCause::Derailed);
  if (GameManager* gm = controller()) gm->isLevelFailed = true;
  releaseCartsFromRails();
  derailed_ = true;
  restSeconds_ = 0.0;
}

void CartTriggerCheck::releaseCartsFromRails() {
  for (size_t i = 0; i < allCarts.size(); ++i) {
    RailCart* cart = allCarts[i].get();
    if (!cart) {
      reportMissing("allCarts[" + std::to_string(i) + "]");
      continue;
    }
    Rigidbody* body = leaveRailsAsWreck(*cart);
    if (!body) {
      reportMissing("Rigidbody on '" + cart->gameObject().name() + "'");
      continue;
    }
    body->constraints =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  }
}

// Cars off the rails can't be trusted to roll into a station or the parking
// place. Once they have all come to rest short of both, the ride would never
// end, so it fails here (unless a stop is already on its way to the result).
void CartTriggerCheck::update() {
  if (!derailed_) return;
  if (!releasedCartsAtRest()) {
    restSeconds_ = 0.0;
    return;
  }
  restSeconds_ += world().time().deltaTime();
  if (restSeconds_ < kRestSeconds) return;
  derailed_ = false;
  endRideAtRest();
}

bool CartTriggerCheck::releasedCartsAtRest() const {
  for (const Ref<RailCart>& listed : allCarts) {
    const RailCart* cart = listed.get();
    const Rigidbody* body = cart ? cart->body() : nullptr;
    if (!body) continue;
    if (glm::length(body->velocity) >= kRestSpeed) return false;
    if (glm::length(body->angularVelocity) >= kRestSpeed) return false;
  }
  return true;
}

void CartTriggerCheck::endRideAtRest() {
  GameManager* gm = controller();
  if (!gm) return;
  for (std::string_view onItsWay : {"AfterStation", "LevelComplete", "OnLevelFailed"}) {
    if (gm->isInvoking(onItsWay)) return;
  }
  log().info("derailed train at rest");
  gm->LevelFailed();
}

// ---------------------------------------------------------------- helpers

GameManager* CartTriggerCheck::controller() {
  return require(GameManager::_instance, "GameManager._instance");
}

}  // namespace cc
