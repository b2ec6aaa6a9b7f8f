#pragma once

#include <string_view>

namespace cc {

// Why a ride was lost, as the level controller learns it from the triggers,
// the crash checks and the countdown. It travels to the level-failed screen
// in memory, like the selected level number, and is never saved.
enum class FailureCause {
  None,
  TooFastAtCrest,
  CouplingsBroke,
  HitOtherCart,
  WrongTrack,
  Derailed,
  TimeUp,
};

// The line the level-failed screen shows for it: what happened and what to
// do next time. Empty for None.
std::string_view failureExplanation(FailureCause cause);

// Whether the train was wrecked (thrown off the rails by a crash), as
// opposed to a ride that was stopped or ran out of time.
bool isWreck(FailureCause cause);

// The cause of the ride lost last. A ride can go wrong twice over (a hit
// cart's every car reports, a derailed train can still run out of time):
// the first cause of a ride is the one the player is told.
class LastFailure {
 public:
  static FailureCause cause() { return cause_; }
  static void note(FailureCause cause);
  // A new ride begins: nothing has gone wrong yet.
  static void clear() { cause_ = FailureCause::None; }

 private:
  static inline FailureCause cause_ = FailureCause::None;
};

}  // namespace cc
