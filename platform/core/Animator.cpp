#include "platform/core/Animator.h"

#include <algorithm>

namespace cc {

void Animator::describe(ClassBuilder<Animator>& c) {
  c.property("state", &Animator::state)
      .property("lastTrigger", &Animator::lastTrigger)
      .op("SetTrigger", &Animator::SetTrigger)
      .op("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::SetTrigger(const std::string& name) {
  history_.push_back(name);
  if (!isTriggerPending(name)) pending_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  std::erase(pending_, name);
}

bool Animator::isTriggerPending(std::string_view name) const {
  return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

// A trigger is consumed by the next frame's state change, the way an
// animation controller takes one transition per frame: the oldest trigger set
// wins, the rest wait.
void Animator::update() {
  if (pending_.empty()) return;
  state_ = pending_.front();
  pending_.erase(pending_.begin());
}

}  // namespace cc
