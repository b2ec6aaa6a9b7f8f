#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace cc {

// A clickable widget. Its listeners run in the order they were added when
// the player clicks it. A listener is either an operation bound by name on a
// target component (what a screen designer wires up: called through the
// target's class, with an optional argument) or a callable.
//
// The front end sets `hovered` and `pressed` to draw the pointer's states; the
// model never reads them.
class Button : public Component {
  CC_COMPONENT(Button)

 public:
  static void describe(ClassBuilder<Button>& c);

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  bool hovered() const { return hovered_; }
  void setHovered(bool hovered) { hovered_ = hovered; }
  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }

  // Calls `operation` of `target` with `argument` on every click. A target
  // that is gone, an unknown operation or an argument that doesn't fit are
  // reported in the log at the click, and that listener does nothing.
  void addListener(Ref<Component> target, std::string operation, Value argument = Value::none());
  void addListener(std::function<void()> listener);
  // Runs only while `owner` lives, so the callable may use it freely.
  void addListener(Component& owner, std::function<void()> listener);
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Whether a click would act now: interactable, enabled, on an active
  // object, and not locked by an enclosing canvas group.
  bool acceptsInput() const;
  // The player's click. Runs the listeners when the button accepts input;
  // returns whether it did.
  bool click();
  // A click from the front end, delivered in the next frame's input phase.
  void queueClick();

 private:
  struct Listener {
    Ref<Component> target;
    std::string operation;
    Value argument;
    std::function<void()> callable;
    bool ownedByComponent = false;
    std::weak_ptr<Component> owner;
  };

  void run(const Listener& listener);
  void callBoundOperation(const Listener& listener);

  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace cc
