#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace cc {

class Tweens;

// Which clock a tween runs on. Game time stands still while the time scale
// is 0 (pause, tutorial holds); real time always runs.
enum class TweenClock { Game, Real };

// Options of a tween just started, chained right after the call:
//   tweens.move(title, target, 1.0).ease(Ease::CubicOut).delay(0.5);
// Options only change a tween that hasn't begun moving yet (the delay and
// the clock) or is still running (the rest); once it has ended, or been
// replaced or cancelled, they do nothing. A handle is valid for the world's
// life; an empty handle does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Seconds to wait before the tween begins; it takes its start value then.
  TweenHandle& delay(double seconds);
  TweenHandle& ease(Ease curve);
  TweenHandle& realTime() { return clock(TweenClock::Real); }
  TweenHandle& gameTime() { return clock(TweenClock::Game); }
  TweenHandle& clock(TweenClock clock);
  // Runs once after the end value is set. Not run when the tween is
  // replaced, cancelled or its target destroyed, so it may use the target.
  TweenHandle& onComplete(std::function<void()> callback);

  // Waiting or moving.
  bool isActive() const;
  void cancel();
  uint64_t id() const { return id_; }

 private:
  friend class Tweens;
  TweenHandle(Tweens* tweens, uint64_t id) : tweens_(tweens), id_(id) {}

  Tweens* tweens_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace cc
