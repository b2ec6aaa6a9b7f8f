#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

// The rating popup's "the player rated" event: callables with no arguments,
// each added and removed by the component it belongs to. A subscriber whose
// component is gone is skipped, so a listener never outlives its owner.
class RateSuccessCheck {
 public:
  void add(Component& owner, std::function<void()> listener) {
    remove(owner);
    listeners_.push_back({Ref<Component>(&owner), std::move(listener)});
  }
  void remove(Component& owner) {
    std::erase_if(listeners_, [&owner](const Listener& entry) {
      return entry.owner.get() == &owner || !entry.owner;
    });
  }
  bool hasSubscribers() const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const Listener& entry) { return static_cast<bool>(entry.owner); });
  }
  void clear() { listeners_.clear(); }

  // Calls every live listener once; listeners may add or remove others.
  void raise() const {
    const std::vector<Listener> called = listeners_;
    for (const Listener& entry : called) {
      if (entry.owner) entry.listener();
    }
  }

 private:
  struct Listener {
    Ref<Component> owner;
    std::function<void()> listener;
  };
  std::vector<Listener> listeners_;
};

}  // namespace cc
