#pragma once

#include <deque>
#include <functional>

#include "platform/core/Ref.h"

namespace cc {

class TrackPiece;

// The way a train has come and is going: pieces laid end to end on one
// odometer. The lead car runs on it and the cars behind stand where the lead
// was, so a train keeps to one way across switches even when a switch moves
// under it. The path grows forward along the raw next links as the lead
// reaches them, and backward (for cars standing behind where the train began)
// through whatever piece leads to its first one.
class TrackPath {
 public:
  using PieceBefore = std::function<TrackPiece*(const TrackPiece&)>;

  struct Spot {
    TrackPiece* piece = nullptr;  // null when the path lost a piece
    // Along `piece`; beyond its ends where the track ends.
    float distance = 0.0f;
    // Strictly inside the piece's stretch of the path: the same odometer
    // reading finds the same spot for as long as the path isn't reset, however
    // it grows (at an end it may lead onto a piece linked on since).
    bool inside = false;
  };

  // `piece` begins at odometer reading `start`.
  void reset(TrackPiece& piece, double start);
  bool empty() const { return segments_.empty(); }

  Spot locate(double odometer, const PieceBefore& before);
  // Drops the pieces that end before `odometer`; the last one stays.
  void forgetBefore(double odometer);
  size_t pieceCount() const { return segments_.size(); }

 private:
  struct Segment {
    Ref<TrackPiece> piece;
    double start = 0.0;
    double length = 0.0;
  };

  bool growForward(double odometer);
  bool growBackward(double odometer, const PieceBefore& before);

  std::deque<Segment> segments_;
  bool nothingBefore_ = false;
};

}  // namespace cc
