#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class Component;
class Log;

// Delayed and repeating calls in game time, by operation name or as a
// callable, owned by a component. Due calls run in the frame's timer phase in
// order of due time, then of scheduling; a call scheduled during the timer
// phase runs in a later frame's phase at the earliest, never inside the call
// that scheduled it. Timers keep running while their component or object is
// inactive and are dropped when the component is destroyed.
class Timers {
 public:
  // `period` < 0 means a single call.
  void schedule(Component& owner, std::string operation, double due, double period);
  void schedule(Component& owner, std::function<void()> callable, double due);
  void cancel(const Component& owner, std::string_view operation);
  void cancelAll(const Component& owner);
  bool isPending(const Component& owner, std::string_view operation) const;
  size_t pendingCount() const;

  // Runs every call due at `now` that was scheduled before this call.
  void runDue(double now, Log& log);

 private:
  struct Entry {
    uint64_t sequence;
    double due;
    double period;
    std::weak_ptr<Component> owner;
    std::string operation;
    std::function<void()> callable;
    bool cancelled = false;
  };

  void callEntry(Entry& entry, Component& owner, Log& log);

  std::vector<Entry> entries_;
  uint64_t nextSequence_ = 0;
};

}  // namespace cc
