#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/track/TrackPath.h"
#include "platform/track/TrainDynamics.h"

namespace cc {

class ConfigurableJoint;
class RailCart;
class Rigidbody;
class TrackPiece;
class TrackSwitch;

// The rails: before every physics step it applies the track switches, forms
// the trains from the couplings, runs the speed law for each train, moves its
// cars along the track (writing their transforms and their bodies' velocity,
// so that physics sees them move and they enter trigger volumes and hit
// things), works out the load on every coupling and breaks those over their
// limits (see couplingLoads in TrainDynamics.h; the lever arm of a coupling is
// half the spacing of the car behind it).
//
// It hooks itself into the PhysicsSystem, which calls it first thing in each
// step. Trains run in the order of their lead car's creation.
class RailSystem : public Subsystem, public PhysicsStepHook {
 public:
  explicit RailSystem(World& world);
  ~RailSystem() override;

  void beforePhysicsStep(double stepSeconds) override;

  void enlist(RailCart& cart);
  void dismiss(RailCart& cart);
  void enlist(TrackPiece& piece);
  void dismiss(TrackPiece& piece);
  void enlist(TrackSwitch& trackSwitch);
  void dismiss(TrackSwitch& trackSwitch);

  // A piece whose raw link leads to `piece`, else the piece of a switch that
  // can lead to it, in creation order; null when nothing leads there.
  TrackPiece* pieceBefore(const TrackPiece& piece) const;

  // The trains of the last step, lead car first.
  std::vector<std::vector<RailCart*>> trains() const;

 private:
  template <class T>
  struct Member {
    const T* key = nullptr;  // identity only, never followed
    Ref<T> ref;
    uint64_t order = 0;  // its object's creation order
  };
  struct Car {
    RailCart* cart = nullptr;
    Rigidbody* body = nullptr;
    ConfigurableJoint* coupling = nullptr;  // to the car in front
    double offset = 0.0;                    // metres behind the lead
  };

  void formTrains();
  void listCarts();
  std::vector<Car>& startTrain(size_t lead);
  std::pair<ConfigurableJoint*, const Rigidbody*> couplingOf(RailCart& cart) const;
  void runTrain(std::vector<Car>& train, double seconds);
  TrackPath::Spot spotOf(const std::vector<Car>& train, const Car& car);
  const TrackPiece* pieceUnder(const std::vector<Car>& train, const Car& car, float& slope);
  void startPath(RailCart& lead, TrackPiece& piece);
  void runSpeedLaw(const std::vector<Car>& train, bool held, double seconds, TrainStep& step,
                   std::vector<CarLoad>& loads);
  float advance(RailCart& lead, float speed, double seconds);
  void placeCars(std::vector<Car>& train, float speed, std::vector<CarLoad>& loads);
  void loadCouplings(std::vector<Car>& train, const std::vector<CarLoad>& loads, float speed,
                     float acceleration);
  bool placeTrain(std::vector<Car>& train);
  float speedAfterWrites(const std::vector<Car>& train) const;

  std::vector<Member<RailCart>> carts_;
  std::vector<Member<TrackPiece>> pieces_;
  std::vector<Member<TrackSwitch>> switches_;
  std::vector<std::vector<Car>> trains_;
  std::vector<Ref<ConfigurableJoint>> broken_;
  TrackPath::PieceBefore pieceBefore_;
  PhysicsSystem& physics_;
  uint64_t pathsStarted_ = 0;

  // Worked out anew every step; kept between steps only so that a step
  // allocates nothing.
  struct Scratch {
    std::vector<RailCart*> carts;
    std::vector<Rigidbody*> bodies;
    std::vector<int> front;  // index of the car each one is coupled behind, or -1
    std::vector<ConfigurableJoint*> couplings;
    std::vector<bool> taken;
    std::vector<CarOnTrack> cars;
    std::vector<CarLoad> loads;
    std::vector<float> levers;
    std::vector<CouplingLoad> couplingLoads;
    TrainStep step;
    std::vector<std::vector<Car>> spareTrains;
  } scratch_;
};

}  // namespace cc
