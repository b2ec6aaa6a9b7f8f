// Cost of one physics step of a level. The goal is under 50 us (median) on
// one core for the riding scene: a 6-car train with 12 passengers and an
// 8-car train, each on its own circuit (200 track pieces in all), 40 trigger
// volumes along the track and the ground. One step is what the frame loop
// runs every 0.02 s: the rails, Bullet, and the trigger and collision entries.
//
// The crash variant lets every car and passenger go at once, so that Bullet
// has 26 dynamic bodies tumbling onto the ground and hitting each other. The
// standing variant holds both trains where they are, as trains wait at
// stations: nothing moves, and a step should cost much less.
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Ground.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/HeadlessServices.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackBuilder.h"
#include "platform/track/TrackPiece.h"

namespace {

using namespace cc;

constexpr double kStep = Time::kFixedDeltaTime;

// A square circuit with rounded corners, climbs and drops on its sides:
// `sides` x (`straights` + `curves`) pieces.
TrackBuilder& lay(TrackBuilder& track, const std::string& prefix, int straights, int curves) {
  int n = 0;
  for (int side = 0; side < 4; ++side) {
    for (int i = 0; i < straights; ++i) {
      const std::string name = prefix + std::to_string(n++);
      if (i % 4 == 1) {
        track.climb(name, 12.0f, 2.0f);
      } else if (i % 4 == 3) {
        track.climb(name, 12.0f, -2.0f);
      } else {
        track.straight(name, 10.0f);
      }
    }
    for (int i = 0; i < curves; ++i) {
      track.curve(prefix + std::to_string(n++), 30.0f, 90.0f / static_cast<float>(curves));
    }
  }
  track.closeLoop();
  track.setSpeeds(80.0f, 20000.0f, 80.0f, 20000.0f);
  return track;
}

class Level {
 public:
  Level() : world_({&scenes_, nullptr, &services_, &log_}) {
    GameObject& ground = world_.createObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<Ground>();

    TrackBuilder player(world_, {0, 0, 0});
    lay(player, "Main", 20, 10);  // 120 pieces
    TrackBuilder other(world_, {400, 0, 0});
    lay(other, "Other", 14, 6);  // 80 pieces

    train(player.first(), "Cart", 6, 2);
    train(other.first(), "AiCart", 8, 0);

    for (int i = 0; i < 20; ++i) {
      volumeAt(*player.pieces()[static_cast<size_t>(i * 6)], "cam" + std::to_string(i));
      volumeAt(*other.pieces()[static_cast<size_t>(i * 4)], "speedCheck" + std::to_string(i));
    }
    // Into the steady ride: every car on the rails at speed.
    for (int i = 0; i < 250; ++i) world_.frame(kStep);
    physics_ = world_.findSystem<PhysicsSystem>();
  }

  void step() { physics_->fixedStep(kStep); }

  void crash() {
    for (GameObject* object : world_.objects()) {
      if (RailCart* cart = object->getComponent<RailCart>()) {
        cart->setEnabled(false);
        cart->body()->mass = 100.0f;
      }
    }
    for (GameObject* object : world_.objects()) {
      if (object->name().rfind("Passenger", 0) != 0) continue;
      Rigidbody* body = object->getComponent<Rigidbody>();
      body->isKinematic = false;
      body->useGravity = true;
      body->constraints = RigidbodyConstraints::None;
      object->setParent(nullptr);
    }
    for (int i = 0; i < 10; ++i) world_.frame(kStep);
  }

  // A kinematic body holds its train where it stands.
  void standStill() {
    for (GameObject* object : world_.objects()) {
      if (RailCart* cart = object->getComponent<RailCart>()) cart->body()->isKinematic = true;
    }
    for (int i = 0; i < 10; ++i) world_.frame(kStep);
  }

  size_t bodies() const { return physics_->bodyCount(); }

 private:
  void train(TrackPiece& start, const std::string& prefix, int cars, int passengersPerCar) {
    Rigidbody* front = nullptr;
    for (int i = 0; i < cars; ++i) {
      GameObject& car = world_.createObject(prefix + std::to_string(i + 1));
      Rigidbody* body = car.addComponent<Rigidbody>();
      body->mass = 500.0f;
      car.addComponent<BoxCollider>()->size = {1.4f, 1.2f, 2.4f};
      RailCart* cart = car.addComponent<RailCart>();
      if (front) {
        ConfigurableJoint* coupling = car.addComponent<ConfigurableJoint>();
        coupling->connectedBody = front;
        coupling->breakForce = 1e7f;
        coupling->breakTorque = 1e7f;
      } else {
        cart->startPiece = &start;
        cart->startDistance = 40.0f;
      }
      for (int p = 0; p < passengersPerCar; ++p) {
        GameObject& rider = world_.createObject("Passenger", &car);
        rider.transform().setLocalPosition({p == 0 ? -0.35f : 0.35f, 0.4f, 0.0f});
        Rigidbody* seat = rider.addComponent<Rigidbody>();
        seat->isKinematic = true;
        seat->useGravity = false;
        CapsuleCollider* capsule = rider.addComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1.2f;
      }
      front = body;
    }
  }

  void volumeAt(TrackPiece& piece, const std::string& name) {
    GameObject& volume = world_.createObject(name);
    volume.transform().setPosition(piece.startPose().position + glm::vec3(0, 1, 0));
    BoxCollider* box = volume.addComponent<BoxCollider>();
    box->size = {6.0f, 6.0f, 2.0f};
    box->isTrigger = true;
  }

  SceneRegistry scenes_;
  Log log_;
  HeadlessServices services_;
  World world_;
  PhysicsSystem* physics_ = nullptr;
};

void BM_PhysicsStepRidingLevel(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.step();
  state.counters["bodies"] = static_cast<double>(level.bodies());
}
BENCHMARK(BM_PhysicsStepRidingLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PhysicsStepStandingLevel(benchmark::State& state) {
  Level level;
  level.standStill();
  for (auto _ : state) level.step();
  state.counters["bodies"] = static_cast<double>(level.bodies());
}
BENCHMARK(BM_PhysicsStepStandingLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PhysicsStepAfterCrash(benchmark::State& state) {
  Level level;
  level.crash();
  for (auto _ : state) level.step();
  state.counters["bodies"] = static_cast<double>(level.bodies());
}
// The first two seconds after the crash, while everything still tumbles.
BENCHMARK(BM_PhysicsStepAfterCrash)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
