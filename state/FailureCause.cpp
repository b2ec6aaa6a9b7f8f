/*
 * Maps each failure cause to its on-screen line and its wreck status, and keeps the first cause
 * noted until LastFailure is cleared.
 */
#include "state/FailureCause.h"

namespace cc {

std::string_view failureExplanation(FailureCause cause) {
  switch (cause) {
    case FailureCause::None:
      return "";
    case FailureCause::TooFastAtCrest:
      return "Too fast at the crest! Pull the lever back at the slow-down sign.";
    case FailureCause::CouplingsBroke:
      return "The couplings broke! Slow down at the sign before the hairpin.";
    case FailureCause::HitOtherCart:
      return "You hit the other cart! Slow down and let it cross.";
    case FailureCause::WrongTrack:
      return "Wrong track! Tap SWITCH at the points to stay on course.";
    case FailureCause::Derailed:
      return "Derailed! That way leads off the rails: switch the points.";
    case FailureCause::TimeUp:
      return "Time up! Keep the speed up where the track is safe.";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new cause lacks its line.
  return "";
}

bool isWreck(FailureCause cause) {
  return cause == FailureCause::TooFastAtCrest || cause == FailureCause::CouplingsBroke ||
         cause == FailureCause::HitOtherCart || cause == FailureCause::Derailed;
}

void LastFailure::note(FailureCause cause) {
  // After TooFastAtCrest, a later TimeUp changes nothing.
  if (cause_ == FailureCause::None) cause_ = cause;
}

}  // namespace cc
