#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace cc {

class GameObject;

// One input of the player's as a front end queues it, for a recorder: a
// click on a button, a slider dragged to a value, a tap on an object, the
// back key; and the answers a front end gives outside the world's screens
// (an ad closed, watched to its end or skipped; an outside dialog accepted
// or cancelled; a button of an outside dialog or screen pressed, its index
// as the value), which it tells the witness itself. `target` is the object
// it is meant for (null for the others).
struct InputEvent {
  enum class Kind : uint8_t {
    Click,
    Drag,
    Tap,
    Back,
    CloseAd,
    AcceptDialog,
    CancelDialog,
    FinishAd,
    SkipAd,
    DialogButton,
    ScreenButton,
  };
  Kind kind = Kind::Back;
  GameObject* target = nullptr;
  float value = 0.0f;
};
using InputWitness = std::function<void(const InputEvent&)>;

// Player input as the game sees it. Front ends (the window, the scenario
// runner) queue input; the world delivers it in the next frame's input phase,
// before the frame updates. The back key reads as down for exactly one frame.
class Input {
 public:
  // Went down this frame.
  bool backKeyDown() const { return backDown_; }

  // Front-end side.
  // The game's own back key (SocialClients::pressDeviceBack is the device's,
  // which tells the witness).
  void pressBack() { backQueued_ = true; }
  void queue(std::function<void()> event) { queued_.push_back(std::move(event)); }
  bool hasQueuedInput() const { return backQueued_ || !queued_.empty(); }

  // Told of every input the front ends queue through the widgets, taps and
  // the back key (not of raw queued events); one at a time, empty for none.
  void setWitness(InputWitness witness) { witness_ = std::move(witness); }
  void witness(const InputEvent& event) const {
    if (witness_) witness_(event);
  }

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
  InputWitness witness_;
};

}  // namespace cc
