#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/track/TrackPath.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrainDynamics.h"

namespace cc {

class ConfigurableJoint;
class Rigidbody;

// A car on the rails. While enabled it holds the Rigidbody on its object on
// the track: every physics step the rails move it along the pieces at the
// speed the pieces under its train give it (see TrainDynamics.h), crossing
// into each piece's next one. Disabling it lets the body go: it keeps its
// velocity and moves freely under physics. A kinematic body holds the car
// (and its train) where it stands.
//
// Trains: a car whose object has a ConfigurableJoint connected to the body of
// another enabled car is coupled behind that car, `spacing` metres behind its
// centre, and follows it along the way it went. The first car of a train is
// its lead; the train's speed is the lead's. When a coupling breaks, the cars
// behind it roll on as a train of their own.
//
// Readouts for scenarios: pieceName, distance (along the piece), speed (km/h)
// and the force and torque on its front and rear couplings.
class RailCart : public Component {
  CC_COMPONENT(RailCart)
 public:
  static void describe(ClassBuilder<RailCart>& c);

  // Where the car stands when the scene starts, unless something puts it on
  // a piece first. Cars coupled behind another ignore it.
  Ref<TrackPiece> startPiece;
  float startDistance = 0.0f;
  float spacing = 3.0f;
  // km/h along the track, negative when rolling back. Writing it sets the
  // train's speed from the next step.
  float speed = 0.0f;

  TrackPiece* currentPiece() const { return piece_.get(); }
  float distanceAlongPiece() const { return distance_; }
  std::string pieceName() const;
  Ref<TrackPiece> currentPieceRef() const { return piece_; }

  // Puts the car on the piece at its start pose (its train comes along, the
  // speed stays; zero the body's velocity to stop it too).
  void putOnPiece(Ref<TrackPiece> piece);
  void putOnPieceAt(TrackPiece& piece, float distance);

  Rigidbody* body() const;
  bool isLead() const { return isLead_; }
  const CouplingLoad& frontCoupling() const { return front_; }
  const CouplingLoad& rearCoupling() const { return rear_; }
  float frontCouplingForce() const { return front_.force; }
  float frontCouplingTorque() const { return front_.torque; }
  float rearCouplingForce() const { return rear_.force; }
  float rearCouplingTorque() const { return rear_.torque; }

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RailSystem;

  struct Placement {
    Ref<TrackPiece> piece;
    float distance = 0.0f;
  };

  // Puts the car on its start piece unless it stands somewhere already. What
  // start() does; the rails do it for a car enabled during a physics step,
  // whose start comes only after the frame's steps.
  void takeStartPlace();

  mutable Ref<Rigidbody> body_;
  // The joints on its object, listed again whenever a joint anywhere is
  // enabled or disabled (see PhysicsSystem::jointChanges), so that the rails
  // need not search the object's components every step.
  std::vector<Ref<ConfigurableJoint>> joints_;
  std::optional<uint64_t> jointsListedAt_;

  // Where the car stands.
  Ref<TrackPiece> piece_;
  float distance_ = 0.0f;
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  std::optional<Placement> pending_;
  bool startPlaceTaken_ = false;

  // Where the rails last put the car on its train's path, and the slope
  // there (path 0: nothing noted; see RailSystem::pieceUnder).
  struct SlopeNote {
    uint64_t path = 0;
    double odometer = 0.0;
    double offset = 0.0;
    uint64_t shape = 0;  // the piece's TrackPiece::geometryBuilds
    float slope = 0.0f;
  };
  SlopeNote slopeNote_;

  // The train's state, kept by its lead.
  TrackPath path_;
  uint64_t pathId_ = 0;  // a new one every time the path starts afresh
  double odometer_ = 0.0;
  float metresPerSecond_ = 0.0f;
  bool placed_ = false;
  bool isLead_ = false;
  bool reportedUnplaced_ = false;

  // What the rails wrote last, to notice what others write.
  glm::vec3 writtenVelocity_{0.0f};
  float writtenSpeed_ = 0.0f;

  CouplingLoad front_;
  CouplingLoad rear_;
};

}  // namespace cc
