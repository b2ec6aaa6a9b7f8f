/*
 * Maps an odometer reading to a piece and a distance along it, using a deque of segments sorted by
 * their start. reset lays the first segment; locate then extends the deque at whichever end the
 * reading lies beyond and searches it, while forgetBefore trims the front. A segment keeps the
 * length its piece had when it was added.
 */
#include "platform/track/TrackPath.h"

#include <algorithm>

#include "platform/track/TrackPiece.h"

namespace cc {

namespace {

// A car put far along a closed loop walks round it piece by piece; this bounds
// the walk for a distance that is clearly wrong.
constexpr int kLongestWalk = 100000;

}  // namespace

void TrackPath::reset(TrackPiece& piece, double start) {
  segments_.clear();
  segments_.push_back({&piece, start, piece.railLength()});
  nothingBefore_ = false;
}

bool TrackPath::growForward(double odometer) {
  // A segment's end belongs to the next one: with a last segment from 10 to 15, a reading of 12
  // returns at once and 15 moves on to the next piece.
  for (int walked = 0; walked < kLongestWalk; ++walked) {
    const Segment& last = segments_.back();
    if (odometer < last.start + last.length) return true;
    const TrackPiece* piece = last.piece.get();
    if (!piece) return false;
    TrackPiece* next = piece->next();
    if (!next) return true;  // the end of the line
    segments_.push_back({next, last.start + last.length, next->railLength()});
  }
  return true;
}

bool TrackPath::growBackward(double odometer, const PieceBefore& before) {
  for (int walked = 0; walked < kLongestWalk && !nothingBefore_; ++walked) {
    const Segment& first = segments_.front();
    if (odometer >= first.start) return true;
    const TrackPiece* piece = first.piece.get();
    if (!piece) return false;
    TrackPiece* previous = before(*piece);
    if (!previous) {
      // Remembered so that later readings before the path don't repeat the search for a piece
      // leading here.
      nothingBefore_ = true;
      return true;
    }
    const double length = previous->railLength();
    // Starts may go negative: a 10 m piece put before one starting at 0 starts at -10.
    segments_.push_front({previous, first.start - length, length});
  }
  return true;
}

TrackPath::Spot TrackPath::locate(double odometer, const PieceBefore& before) {
  if (segments_.empty()) return {};
  if (!growForward(odometer) || !growBackward(odometer, before)) return {};
  const auto after =
      std::upper_bound(segments_.begin(), segments_.end(), odometer,
                       [](double value, const Segment& segment) { return value < segment.start; });
  // With starts 0, 10 and 25, a reading of 10 gives index 1. A reading before the first start
  // would give -1, so it is held at 0 and its distance comes out negative.
  const auto index = std::clamp<std::ptrdiff_t>(after - segments_.begin() - 1, 0,
                                                static_cast<std::ptrdiff_t>(segments_.size()) - 1);
  const Segment& segment = segments_[static_cast<size_t>(index)];
  TrackPiece* piece = segment.piece.get();
  if (!piece) return {};
  const double along = odometer - segment.start;
  return {piece, static_cast<float>(along), along >= 0.0 && along < segment.length};
}

void TrackPath::forgetBefore(double odometer) {
  while (segments_.size() > 1 && segments_.front().start + segments_.front().length < odometer) {
    segments_.pop_front();
    // The front is now a different piece, so what leads to it must be asked afresh.
    nothingBefore_ = false;
  }
}

}  // namespace cc
