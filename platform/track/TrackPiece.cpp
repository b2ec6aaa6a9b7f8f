/*
 * Keeps a piece's shape in plain fields and derives its geometry from them and the transform on
 * demand. Fields can be written directly, because geometry() compares the current shape and
 * placement with those it last built for and rebuilds when they differ. Enabling the component
 * enlists it with the RailSystem and disabling dismisses it.
 */
#include "platform/track/TrackPiece.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/track/RailSystem.h"

namespace cc {

void TrackPiece::describe(ClassBuilder<TrackPiece>& c) {
  c.field("nextPiece", &TrackPiece::nextPiece)
      .field("accelerationTargetSpeed", &TrackPiece::accelerationTargetSpeed)
      .field("accelerationForce", &TrackPiece::accelerationForce)
      .field("brakeTargetSpeed", &TrackPiece::brakeTargetSpeed)
      .field("brakeForce", &TrackPiece::brakeForce)
      .field("length", &TrackPiece::length)
      .field("turnAngle", &TrackPiece::turnAngle)
      .field("rise", &TrackPiece::rise)
      .field("startPitch", &TrackPiece::startPitch)
      .field("endPitch", &TrackPiece::endPitch)
      .field("startBank", &TrackPiece::startBank)
      .field("endBank", &TrackPiece::endBank)
      .property("railLength", &TrackPiece::railLength);
}

TrackShape TrackPiece::shape() const {
  TrackShape shape;
  shape.length = length;
  shape.turnDegrees = turnAngle;
  shape.rise = rise;
  shape.startPitchDegrees = startPitch;
  shape.endPitchDegrees = endPitch;
  shape.startBankDegrees = startBank;
  shape.endBankDegrees = endBank;
  return shape;
}

// Replaces the start pitch and bank too, so a join made earlier has to be made again afterwards.
void TrackPiece::setShape(const TrackShape& shape) {
  length = shape.length;
  turnAngle = shape.turnDegrees;
  rise = shape.rise;
  startPitch = shape.startPitchDegrees;
  endPitch = shape.endPitchDegrees;
  startBank = shape.startBankDegrees;
  endBank = shape.endBankDegrees;
}

TrackPiece::Placement TrackPiece::placement() const {
  const Transform& transform = gameObject().transform();
  const GameObject* parent = gameObject().parent();
  return {shape(), transform.localPosition(), transform.localRotation(), parent ? parent->id() : 0};
}

// The reference is to the one cached geometry, so a later call that rebuilds changes what it
// refers to.
const TrackGeometry& TrackPiece::geometry() const {
  const Placement now = placement();
  if (!built_ || !(now == builtFor_)) {
    const glm::vec3 facing = transform().forward();
    // Only the level direction counts: facing +X gives 90 degrees, and a tilt of the transform is
    // dropped, since pitch and bank come from the shape.
    const float heading = std::atan2(facing.x, facing.z);
    geometry_ = TrackGeometry(now.shape, {transform().position(), glm::degrees(heading)});
    builtFor_ = now;
    built_ = true;
    ++builds_;
  }
  return geometry_;
}

// The target speed is converted from the field's km/h, while the force is passed on as it stands.
SpeedSetting TrackPiece::acceleration() const {
  return {toMetresPerSecond(accelerationTargetSpeed), accelerationForce};
}

SpeedSetting TrackPiece::brake() const {
  return {toMetresPerSecond(brakeTargetSpeed), brakeForce};
}

// Moves this piece but doesn't link the two; the caller sets nextPiece. A previous piece heading
// 30 degrees and turning 45 leaves this one heading 75. The join is a copy, so it doesn't follow
// later changes to the previous piece.
void TrackPiece::joinAfter(const TrackPiece& previous) {
  const TrackGeometry& before = previous.geometry();
  const TrackStart start = before.endAsStart();
  transform().setPosition(start.position);
  transform().setRotation(glm::angleAxis(glm::radians(start.headingDegrees), axis::up));
  startPitch = before.shape().endPitchDegrees;
  startBank = before.shape().endBankDegrees;
}

void TrackPiece::onEnable() {
  world().system<RailSystem>().enlist(*this);
}

void TrackPiece::onDisable() {
  world().system<RailSystem>().dismiss(*this);
}

}  // namespace cc
