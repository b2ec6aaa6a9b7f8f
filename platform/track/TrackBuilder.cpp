/*
 * Turns a list of shapes into a chain of objects, one TrackPiece on each. Only the first piece is
 * placed from the builder's own start; each later one takes its place from the end of the piece
 * before it. Linking the loop and setting speeds act on the pieces already laid, so they belong
 * after the last add.
 */
#include "platform/track/TrackBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/track/TrackPiece.h"

namespace cc {

TrackBuilder::TrackBuilder(World& world, const glm::vec3& start, float headingDegrees)
    : world_(world), start_{start, headingDegrees} {}

// The end of the piece is read once, here; moving or reshaping it later leaves the branch where it
// was.
TrackBuilder::TrackBuilder(World& world, TrackPiece& branchFrom)
    : world_(world),
      start_(branchFrom.geometry().endAsStart()),
      branch_(true),
      startPitch_(branchFrom.endPitch),
      startBank_(branchFrom.endBank) {}

TrackPiece& TrackBuilder::add(std::string name, const TrackShape& shape) {
  GameObject& object = world_.createObject(std::move(name));
  TrackShape joined = shape;
  if (pieces_.empty()) {
    object.transform().setPosition(start_.position);
    object.transform().setRotation(glm::angleAxis(glm::radians(start_.headingDegrees), axis::up));
    if (branch_) {
      joined.startPitchDegrees = startPitch_;
      joined.startBankDegrees = startBank_;
    }
  }
  TrackPiece& piece = *object.addComponent<TrackPiece>();
  piece.setShape(joined);
  // This has to follow setShape, which would overwrite the start pitch and bank that joinAfter
  // copies from the previous piece.
  if (!pieces_.empty()) {
    piece.joinAfter(*pieces_.back());
    pieces_.back()->nextPiece = &piece;
  }
  pieces_.push_back(&piece);
  return piece;
}

TrackPiece& TrackBuilder::straight(std::string name, float length) {
  return add(std::move(name), TrackShape::straight(length));
}

TrackPiece& TrackBuilder::curve(std::string name, float radius, float degrees) {
  return add(std::move(name), TrackShape::curve(radius, degrees));
}

TrackPiece& TrackBuilder::climb(std::string name, float length, float rise) {
  return add(std::move(name), TrackShape::climb(length, rise));
}

void TrackBuilder::closeLoop() {
  // Sets the link only and moves nothing, so the course itself must lead back to its start. A
  // single piece links to itself, and an add after this points the old last piece at the new one,
  // opening the loop again.
  if (!pieces_.empty()) pieces_.back()->nextPiece = pieces_.front();
}

void TrackBuilder::setSpeeds(float accelerationTarget, float accelerationForce, float brakeTarget,
                             float brakeForce) {
  for (TrackPiece* piece : pieces_) {
    piece->accelerationTargetSpeed = accelerationTarget;
    piece->accelerationForce = accelerationForce;
    piece->brakeTargetSpeed = brakeTarget;
    piece->brakeForce = brakeForce;
  }
}

}  // namespace cc
