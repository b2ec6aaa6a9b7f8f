/*
 * Writes the chosen entry of a list of positions into a piece's next link. The position last dealt
 * with is remembered, so asking again for the same one returns at once. start() sets the first
 * link, and while enabled the switch is enlisted with the RailSystem.
 */
#include "platform/track/TrackSwitch.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/track/RailSystem.h"
#include "platform/track/TrackPiece.h"

namespace cc {

void TrackSwitch::describe(ClassBuilder<TrackSwitch>& c) {
  c.field("piece", &TrackSwitch::piece)
      .field("positions", &TrackSwitch::positions)
      .field("desiredPosition", &TrackSwitch::desiredPosition)
      .property("positionCount", &TrackSwitch::positionCount)
      .op("moveTo", &TrackSwitch::moveTo);
}

TrackPiece* TrackSwitch::switchedPiece() const {
  if (TrackPiece* named = piece.get()) return named;
  return gameObject().getComponent<TrackPiece>();
}

void TrackSwitch::moveTo(int position) {
  if (position < 0 || position >= positionCount()) {
    log().error("TrackSwitch on '" + gameObject().name() + "': no position " +
                std::to_string(position) + " (it has " + std::to_string(positionCount()) + ")");
    return;
  }
  desiredPosition = position;
  // Forgetting the applied position forces the link to be written again, even if the switch
  // already stands there.
  applied_ = -1;
  applyDesiredPosition();
}

void TrackSwitch::applyDesiredPosition() {
  if (desiredPosition == applied_) return;
  if (desiredPosition < 0 || desiredPosition >= positionCount()) {
    // moveTo turns the position down before it would call back here, so the two don't recurse.
    // Recording the bad position keeps the error from being logged on every call.
    moveTo(desiredPosition);  // reports it
    applied_ = desiredPosition;
    return;
  }
  TrackPiece* switched = switchedPiece();
  if (!switched) {
    reportMissing("piece");
    applied_ = desiredPosition;
    return;
  }
  switched->nextPiece = positions[static_cast<size_t>(desiredPosition)];
  applied_ = desiredPosition;
}

void TrackSwitch::start() {
  applyDesiredPosition();
}

void TrackSwitch::onEnable() {
  world().system<RailSystem>().enlist(*this);
}

void TrackSwitch::onDisable() {
  world().system<RailSystem>().dismiss(*this);
}

}  // namespace cc
