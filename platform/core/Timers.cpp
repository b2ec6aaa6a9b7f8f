#include "platform/core/Timers.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cc {

namespace {
// Game time is a sum of frame durations; a call due "at" a time must not miss
// it by a rounding error.
constexpr double kDueTolerance = 1e-9;
}  // namespace

void Timers::schedule(Component& owner, std::string operation, double due, double period) {
  entries_.push_back(
      {nextSequence_++, due, period, owner.weak_from_this(), std::move(operation), {}, false});
}

void Timers::schedule(Component& owner, std::function<void()> callable, double due) {
  entries_.push_back(
      {nextSequence_++, due, -1.0, owner.weak_from_this(), {}, std::move(callable), false});
}

void Timers::cancel(const Component& owner, std::string_view operation) {
  for (Entry& entry : entries_) {
    if (entry.owner.lock().get() == &owner && !entry.callable && entry.operation == operation) {
      entry.cancelled = true;
    }
  }
}

void Timers::cancelAll(const Component& owner) {
  for (Entry& entry : entries_) {
    if (entry.owner.lock().get() == &owner) entry.cancelled = true;
  }
}

bool Timers::isPending(const Component& owner, std::string_view operation) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.cancelled && !entry.callable && entry.operation == operation &&
           entry.owner.lock().get() == &owner;
  });
}

size_t Timers::pendingCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& entry) { return !entry.cancelled; }));
}

void Timers::runDue(double now, Log& log) {
  // One call at a time, always the earliest due: a call may schedule, cancel
  // or (repeating faster than the frame rate) fall due again within this
  // phase. Calls scheduled during the phase wait for a later one.
  const uint64_t scheduledBefore = nextSequence_;
  for (;;) {
    auto it = entries_.end();
    for (auto candidate = entries_.begin(); candidate != entries_.end(); ++candidate) {
      if (candidate->cancelled || candidate->sequence >= scheduledBefore ||
          candidate->due > now + kDueTolerance) {
        continue;
      }
      if (it == entries_.end() || candidate->due < it->due ||
          (candidate->due == it->due && candidate->sequence < it->sequence)) {
        it = candidate;
      }
    }
    if (it == entries_.end()) break;
    auto owner = it->owner.lock();
    if (!owner || owner->isDestroyed()) {
      it->cancelled = true;
      continue;
    }
    // Copy what the call needs: the call may schedule or cancel timers, which
    // moves the entries.
    Entry copy = *it;
    if (it->period <= 0.0) {
      it->cancelled = true;
    } else {
      it->due += it->period;
    }
    callEntry(copy, *owner, log);
  }

  std::erase_if(entries_, [](const Entry& entry) {
    if (entry.cancelled) return true;
    auto owner = entry.owner.lock();
    return !owner || owner->isDestroyed();
  });
}

void Timers::callEntry(Entry& entry, Component& owner, Log& log) {
  if (entry.callable) {
    entry.callable();
    return;
  }
  const OpInfo* op = owner.classInfo().op(entry.operation);
  if (!op) {
    log.error("Timer: " + owner.className() + " on '" + owner.gameObject().name() +
              "' has no operation '" + entry.operation + "'");
    return;
  }
  if (op->argument != Value::Kind::None) {
    log.error("Timer: " + owner.className() + "." + entry.operation +
              " takes an argument and can't be called by a timer");
    return;
  }
  op->call(owner, Value::none());
}

}  // namespace cc
