#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

// A character's animation controller as the game drives it: named triggers
// that are set (and consumed by the next state change) or reset. The state
// shown is the trigger consumed last; the renderer poses figures from it.
class Animator : public Component {
  CC_COMPONENT(Animator)
 public:
  static void describe(ClassBuilder<Animator>& c);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Triggers set and not yet consumed, in the order they were set.
  const std::vector<std::string>& pendingTriggers() const { return pending_; }
  bool isTriggerPending(std::string_view name) const;
  // The state the figure is in: the last consumed trigger, or "idle".
  const std::string& state() const { return state_; }
  // Every trigger ever set, in order (for tests and scenarios).
  const std::vector<std::string>& history() const { return history_; }

  void update() override;

 private:
  std::string lastTrigger() const { return history_.empty() ? "" : history_.back(); }

  std::vector<std::string> pending_;
  std::vector<std::string> history_;
  std::string state_ = "idle";
};

}  // namespace cc
