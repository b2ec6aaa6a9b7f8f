#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menus/CoasterSlection.h"
#include "platform/core/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "ride/Characters.h"
#include "state/SceneNames.h"

namespace cc::test {

// A cart standing at a station with one seat in it, and one passenger waiting
// on the platform three units in front of the seat. The seat volume and the
// ride's marker volumes are plain named objects: the passenger is told it
// entered them, as the physics would tell it.
class StationRun : public ::testing::Test {
 public:
  static constexpr const char* kSeatVolume = "seat1";
  static constexpr float kSeatHeight = 0.4f;

  StationRun() {
    registerClass<Characters>();
    registerClass<CoasterSlection>();
    ClassRegistry::instance().resetAllStatics();
    world_ = std::make_unique<World>(WorldSetup{&scenes_, &store_, &services_, &log_});

    cart_ = &world_->createObject(names::kLeadCar);
    cart_->addComponent<Rigidbody>()->isKinematic = true;  // held on the rails
    cart_->transform().setPosition({10.0f, 0.0f, 0.0f});
    seat_ = &world_->createObject("seatPoint", cart_);
    seat_->transform().setLocalPosition({0.0f, 1.0f, 0.0f});

    GameObject& person = world_->createObject("passenger");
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

  World& world() { return *world_; }
  GameObject& cart() { return *cart_; }
  GameObject& seat() { return *seat_; }
  GameObject& person() { return passenger_->gameObject(); }
  Characters& passenger() { return *passenger_; }
  Animator& animator() { return *animator_; }
  Rigidbody& body() { return *body_; }

  void frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) world_->frame(seconds);
  }

  // The passenger's collider enters the trigger volume of that name.
  void enter(const std::string& volumeName) {
    GameObject* volume = world_->findIncludingInactive(volumeName);
    if (!volume) volume = &world_->createObject(volumeName);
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

  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) texts.push_back(line.text);
    return texts;
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) {
      if (line.level == Log::Level::Error) texts.push_back(line.text);
    }
    return texts;
  }

 private:
  SceneRegistry scenes_;
  MemoryStore store_;
  HeadlessServices services_;
  Log log_;
  std::unique_ptr<World> world_;
  GameObject* cart_ = nullptr;
  GameObject* seat_ = nullptr;
  Animator* animator_ = nullptr;
  Rigidbody* body_ = nullptr;
  Characters* passenger_ = nullptr;
};

// Table cases print as their name in failure messages; test files bring it
// into their own namespace with `using test::PrintTo;`.
template <class Case>
requires requires(const Case& c) {
  std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Names table cases after their `name` member.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace cc::test
