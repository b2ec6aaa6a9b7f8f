/*
 * Exposes a car's fields and readouts, and handles putting it on a piece and handing it to the
 * rails. A placement moves the object at once and also stays pending, so that
 * RailSystem::placeTrain can restart the whole train's path from it at the next step. Enabling
 * enlists the car and marks its body as held; disabling undoes both.
 */
#include "platform/track/RailCart.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailSystem.h"
#include "platform/track/TrackPiece.h"

namespace cc {

void RailCart::describe(ClassBuilder<RailCart>& c) {
  c.field("startPiece", &RailCart::startPiece)
      .field("startDistance", &RailCart::startDistance)
      .field("spacing", &RailCart::spacing)
      .field("speed", &RailCart::speed)
      .property("currentPiece", &RailCart::currentPieceRef)
      .property("pieceName", &RailCart::pieceName)
      .property("distance", &RailCart::distanceAlongPiece)
      .property("isLead", &RailCart::isLead)
      .property("frontCouplingForce", &RailCart::frontCouplingForce)
      .property("frontCouplingTorque", &RailCart::frontCouplingTorque)
      .property("rearCouplingForce", &RailCart::rearCouplingForce)
      .property("rearCouplingTorque", &RailCart::rearCouplingTorque)
      .op("putOnPiece", &RailCart::putOnPiece);
}

std::string RailCart::pieceName() const {
  const TrackPiece* piece = piece_.get();
  return piece ? piece->gameObject().name() : std::string();
}

// Keeps the body found last and searches again only when that reference is gone or belongs to
// another object.
Rigidbody* RailCart::body() const {
  Rigidbody* found = body_.get();
  if (!found || &found->gameObject() != &gameObject()) {
    found = gameObject().getComponent<Rigidbody>();
    body_ = found;
  }
  return found;
}

void RailCart::putOnPiece(Ref<TrackPiece> piece) {
  if (TrackPiece* target = piece.get()) {
    putOnPieceAt(*target, 0.0f);
  } else {
    reportMissing("track piece to put it on");
  }
}

// The pending distance is this car's own: put at 5 while riding 3 m behind its lead, it sets the
// lead's odometer to 8.
void RailCart::putOnPieceAt(TrackPiece& piece, float distance) {
  pending_ = Placement{&piece, distance};
  piece_ = &piece;
  distance_ = distance;
  const TrackPose pose = piece.geometry().poseAt(distance);
  forward_ = pose.forward;
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation());
  if (Rigidbody* rigidbody = body()) rigidbody->markTeleported();
}

void RailCart::takeStartPlace() {
  // Once only: the start of a car the rails have already put on its start
  // piece must not put it back there.
  if (startPlaceTaken_) return;
  // Set before the checks below, so a car that was placed earlier uses up its start place too.
  startPlaceTaken_ = true;
  if (placed_ || pending_) return;
  if (TrackPiece* piece = startPiece.get()) putOnPieceAt(*piece, startDistance);
}

void RailCart::start() {
  takeStartPlace();
}

void RailCart::onEnable() {
  world().system<RailSystem>().enlist(*this);
  if (Rigidbody* rigidbody = body()) rigidbody->setHeldByRails(true);
}

void RailCart::onDisable() {
  world().system<RailSystem>().dismiss(*this);
  if (Rigidbody* rigidbody = body()) rigidbody->setHeldByRails(false);
  // Cleared so that placeTrain, if this car leads again, treats it as a new lead and restarts the
  // path from its present piece and distance.
  isLead_ = false;
}

}  // namespace cc
