#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cc {

// Keeps one handler of an ad network's event subscribed; the handler goes
// when the subscription does. A component holds its subscriptions as
// members, so a network can never call into a component that is gone.
class AdSubscription {
 public:
  AdSubscription() = default;
  explicit AdSubscription(std::shared_ptr<void> token) : token_(std::move(token)) {}
  void reset() { token_.reset(); }
  bool active() const { return token_ != nullptr; }

 private:
  std::shared_ptr<void> token_;
};

// One event of an ad network (an interstitial loaded, a video rewarded...).
// Handlers run in the order they subscribed; a handler may subscribe,
// unsubscribe or destroy the object that raised the event.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] AdSubscription subscribe(Handler handler) {
    auto token = std::make_shared<Handler>(std::move(handler));
    handlers_.push_back(token);
    return AdSubscription(std::move(token));
  }

  void raise(Args... args) {
    // A copy: handlers may change the list while it is walked.
    std::vector<std::shared_ptr<Handler>> live;
    for (const auto& weak : handlers_) {
      if (auto handler = weak.lock()) live.push_back(std::move(handler));
    }
    handlers_.assign(live.begin(), live.end());
    for (const auto& handler : live) (*handler)(args...);
  }

  size_t subscriberCount() const {
    size_t count = 0;
    for (const auto& weak : handlers_) count += weak.expired() ? 0 : 1;
    return count;
  }

 private:
  std::vector<std::weak_ptr<Handler>> handlers_;
};

}  // namespace cc
