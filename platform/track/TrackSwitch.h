#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class TrackPiece;

// A set of points: numbered positions, each naming the piece that follows
// `piece` when the switch stands there. Moving the switch rewrites the piece's
// raw next link at once, so a car that reaches the end of the piece later
// rolls onto the new branch; a car already past it keeps to its way.
class TrackSwitch : public Component {
  CC_COMPONENT(TrackSwitch)
 public:
  static void describe(ClassBuilder<TrackSwitch>& c);

  // The piece whose link the switch sets; the piece on its own object when
  // left empty.
  Ref<TrackPiece> piece;
  std::vector<Ref<TrackPiece>> positions;
  // Where the switch is asked to stand. Scripts may write it; the rails
  // apply it before the next physics step.
  int desiredPosition = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Logs an error and changes nothing for a position out of range.
  void moveTo(int position);
  TrackPiece* switchedPiece() const;
  // Sets the link for `desiredPosition` if it isn't set yet.
  void applyDesiredPosition();

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  int applied_ = -1;
};

}  // namespace cc
