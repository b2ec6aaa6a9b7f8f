#include "platform/social/ClientEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace cc {

namespace {

// Sums of frame times drift by a hair; an answer due "now" must not slip a frame.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void ClientEvents::post(std::function<void()> action, double delaySeconds) {
  Event event;
  event.action = std::move(action);
  add(std::move(event), delaySeconds);
}

void ClientEvents::postTo(Component& asker, std::function<void()> action, double delaySeconds) {
  Event event;
  event.addressed = true;
  event.asker = &asker;
  event.action = std::move(action);
  add(std::move(event), delaySeconds);
}

void ClientEvents::add(Event event, double delaySeconds) {
  const double delay = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
  event.sequence = nextSequence_++;
  event.postedInFrame = time_.frameCount();
  event.dueAt = time_.unscaledTime() + delay;
  events_.push_back(std::move(event));
}

bool ClientEvents::isDue(const Event& event) const {
  return event.postedInFrame < time_.frameCount() &&
         event.dueAt <= time_.unscaledTime() + kTimeTolerance;
}

void ClientEvents::deliverDue() {
  std::vector<Event> due;
  std::vector<Event> waiting;
  for (Event& event : events_) {
    (isDue(event) ? due : waiting).push_back(std::move(event));
  }
  events_ = std::move(waiting);
  std::stable_sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
    return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.sequence < b.sequence;
  });
  for (Event& event : due) {
    // Looked at just before the call: an earlier answer may have destroyed it.
    if (event.addressed && !event.asker) continue;
    event.action();
  }
}

}  // namespace cc
