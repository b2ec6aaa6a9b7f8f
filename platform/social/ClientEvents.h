#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace cc {

class Component;
class Time;

// The outside clients' answers on their way back to the game. A client never
// calls the game back inside the call that asked (the game may be in the
// middle of changing its state); it posts the answer here and the answer runs
// on the main thread in a later frame, once its delay of unscaled time is
// over, so a pause (time scale 0) does not hold back a dialog's result.
//
// An answer addressed to a component is dropped when that component is
// destroyed before it runs: a scene change never leaves a callback pointing at
// a component that is gone.
class ClientEvents {
 public:
  explicit ClientEvents(const Time& time) : time_(time) {}

  // Runs `action` in a later frame, `delaySeconds` of unscaled time from now at the earliest.
  void post(std::function<void()> action, double delaySeconds = 0.0);
  // The same, only while `asker` lives.
  void postTo(Component& asker, std::function<void()> action, double delaySeconds = 0.0);

  // Runs the answers that are due, oldest due time first (then in posting
  // order). Answers posted while these run wait for a later frame.
  void deliverDue();

  size_t pendingCount() const { return events_.size(); }

 private:
  struct Event {
    uint64_t sequence = 0;
    uint64_t postedInFrame = 0;
    double dueAt = 0.0;
    bool addressed = false;
    Ref<Component> asker;
    std::function<void()> action;
  };

  void add(Event event, double delaySeconds);
  bool isDue(const Event& event) const;

  const Time& time_;
  std::vector<Event> events_;
  uint64_t nextSequence_ = 0;
};

}  // namespace cc
