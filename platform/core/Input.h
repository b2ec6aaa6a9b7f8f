#pragma once

#include <functional>
#include <vector>

namespace cc {

// Player input as the game sees it. Front ends (the window, the scenario
// runner) queue input; the world delivers it in the next frame's input phase,
// before the frame updates. The back key reads as down for exactly one frame.
class Input {
 public:
  // Went down this frame.
  bool backKeyDown() const { return backDown_; }

  // Front-end side.
  void pressBack() { backQueued_ = true; }
  void queue(std::function<void()> event) { queued_.push_back(std::move(event)); }
  bool hasQueuedInput() const { return backQueued_ || !queued_.empty(); }

 private:
  friend class World;

  void beginFrame() {
    backDown_ = backQueued_;
    backQueued_ = false;
  }
  void deliverQueued() {
    std::vector<std::function<void()>> events;
    events.swap(queued_);
    for (auto& event : events) event();
  }

  bool backQueued_ = false;
  bool backDown_ = false;
  std::vector<std::function<void()>> queued_;
};

}  // namespace cc
