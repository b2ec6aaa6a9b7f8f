#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Ground.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/RailSystem.h"
#include "platform/track/TrackBuilder.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"
#include "tests/support/WorldFixture.h"

namespace cc::ridetest {

inline constexpr double kStep = Time::kFixedDeltaTime;
inline constexpr float kCartMass = 500.0f;

// Writes every entry it is told about into the log as
// "<object> trigger <other>" or "<object> collision <other>".
class EntryWitness : public Component {
  CC_COMPONENT(EntryWitness)
 public:
  void onTriggerEnter(GameObject& other) override {
    log().info(gameObject().name() + " trigger " + other.name());
  }
  void onCollisionEnter(GameObject& other) override {
    log().info(gameObject().name() + " collision " + other.name());
  }
};

// A world with nothing in it but what a test lays: track, carts, volumes.
// Frames are exactly one physics step long.
class Ride : public test::WorldHarness {
 public:
  Ride() { makeWorld(); }

  void steps(int count) { frames(count, kStep); }
  void seconds(double duration) { advance(duration, kStep); }
  // Steps until `done` holds or `limit` seconds pass; true if it held.
  template <class Done>
  bool until(Done done, double limit) {
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (done()) return true;
      world().frame(kStep);
    }
    return done();
  }

  // A car with a box body, on `piece` at `distance` (null: not put anywhere).
  RailCart& cart(const std::string& name, TrackPiece* piece, float distance = 0.0f,
                 float mass = kCartMass) {
    GameObject& object = world().createObject(name);
    Rigidbody* body = object.addComponent<Rigidbody>();
    body->mass = mass;
    object.addComponent<BoxCollider>()->size = {1.4f, 1.2f, 2.4f};
    RailCart* cart = object.addComponent<RailCart>();
    cart->startPiece = piece;
    cart->startDistance = distance;
    return *cart;
  }

  // A car coupled behind `front`.
  RailCart& coupled(const std::string& name, RailCart& front, float spacing = 3.0f,
                    float mass = kCartMass) {
    RailCart& car = cart(name, nullptr, 0.0f, mass);
    car.spacing = spacing;
    ConfigurableJoint* joint = car.gameObject().addComponent<ConfigurableJoint>();
    joint->connectedBody = front.body();
    return car;
  }

  GameObject& volume(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     bool trigger = true) {
    GameObject& object = world().createObject(name);
    object.transform().setPosition(position);
    BoxCollider* box = object.addComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }

  GameObject& ground(float height = 0.0f) {
    GameObject& object = world().createObject("Ground");
    object.transform().setPosition({0.0f, height, 0.0f});
    object.addComponent<Ground>();
    return object;
  }
};

// The pieces from `first` by raw next links, stopping before a missing link
// or before `first` comes round again: how the speed control walks a course.
inline std::vector<TrackPiece*> walk(TrackPiece& first) {
  std::vector<TrackPiece*> pieces;
  for (TrackPiece* piece = &first; piece && pieces.size() < 10000;) {
    pieces.push_back(piece);
    piece = piece->next();
    if (piece == &first) break;
  }
  return pieces;
}

inline std::vector<std::string> namesOf(const std::vector<TrackPiece*>& pieces) {
  std::vector<std::string> names;
  for (const TrackPiece* piece : pieces) names.push_back(piece->gameObject().name());
  return names;
}

}  // namespace cc::ridetest
