#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "menus/CoasterSlection.h"
#include "platform/core/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "ride/Characters.h"
#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/support/WorldFixture.h"

namespace cc::test {

// A cart standing at a station with one seat in it, and one passenger waiting
// on the platform three units in front of the seat. The seat volume and the
// ride's marker volumes are plain named objects: the passenger is told it
// entered them, as the physics would tell it.
class StationRun : public ::testing::Test, public WorldHarness {
 public:
  static constexpr const char* kSeatVolume = "seat1";
  static constexpr float kSeatHeight = 0.4f;

  StationRun() {
    registerClass<Characters>();
    registerClass<CoasterSlection>();
    World& w = launch();

    cart_ = &w.createObject(names::kLeadCar);
    cart_->addComponent<Rigidbody>()->isKinematic = true;  // held on the rails
    cart_->transform().setPosition({10.0f, 0.0f, 0.0f});
    seat_ = &w.createObject("seatPoint", cart_);
    seat_->transform().setLocalPosition({0.0f, 1.0f, 0.0f});

    GameObject& person = w.createObject("passenger");
    person.setTag(tags::kStationCharacters);
    person.transform().setPosition({7.0f, 1.0f, 0.0f});
    animator_ = person.addComponent<Animator>();
    // Waiting passengers stand still until a crash throws them about.
    body_ = person.addComponent<Rigidbody>();
    body_->isKinematic = true;
    body_->useGravity = false;
    passenger_ = person.addComponent<Characters>();
    passenger_->target = seat_;
    passenger_->speed = 2.0f;
    passenger_->currentTargetPos = kSeatVolume;
    passenger_->isStationCharacter = true;
    passenger_->currentCart = names::kLeadCar;
    passenger_->currentYpos = kSeatHeight;
  }

  GameObject& cart() { return *cart_; }
  GameObject& seat() { return *seat_; }
  GameObject& person() { return passenger_->gameObject(); }
  Characters& passenger() { return *passenger_; }
  Animator& animator() { return *animator_; }
  Rigidbody& body() { return *body_; }

  // The passenger's collider enters the trigger volume of that name.
  void enter(const std::string& volumeName) {
    GameObject* volume = world().findIncludingInactive(volumeName);
    if (!volume) volume = &world().createObject(volumeName);
    passenger_->onTriggerEnter(*volume);
  }

  // The station stop: the passenger boards and walks to the seat volume,
  // which it enters; the frame after that is its first seated frame.
  void boardAndSit() {
    frames(1);
    passenger_->ActivateStationCharacters();
    frames(1);
    enter(kSeatVolume);
  }

  float distanceToSeat() const {
    return glm::distance(passenger_->transform().position(), seat_->transform().position());
  }

 private:
  GameObject* cart_ = nullptr;
  GameObject* seat_ = nullptr;
  Animator* animator_ = nullptr;
  Rigidbody* body_ = nullptr;
  Characters* passenger_ = nullptr;
};

}  // namespace cc::test
