#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

enum class SliderDirection { Horizontal, Vertical };

// A handle the player drags along a track; its value runs from minValue to
// maxValue. Code sets the value with setValue; the player's drags go through
// dragTo, which only acts while the slider takes input. Listeners hear every
// change, whichever way it came.
class Slider : public Component {
  CC_COMPONENT(Slider)

 public:
  using Listener = std::function<void(float)>;

  static void describe(ClassBuilder<Slider>& c);

  float value() const { return value_; }
  // Clamped to the range; listeners are told when the value changes.
  void setValue(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // The value is clamped into a new range at once (and listeners told).
  void setRange(float minValue, float maxValue);

  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection direction) { direction_ = direction; }
  std::string directionName() const;
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

  void addListener(Listener listener);
  // Runs only while `owner` lives, so the callable may use it freely.
  void addListener(Component& owner, Listener listener);
  void removeAllListeners() { listeners_.clear(); }

  // Whether a drag would act now: interactable, enabled, on an active object,
  // and not locked by an enclosing canvas group. A disabled slider stops
  // taking input.
  bool acceptsInput() const;
  // The player drags the handle to `value`. Returns whether the slider took
  // the drag (it did even when the value stays the same).
  bool dragTo(float value);
  // A drag from the front end, delivered in the next frame's input phase.
  void queueDragTo(float value);

 private:
  struct Entry {
    Listener listener;
    bool ownedByComponent = false;
    std::weak_ptr<Component> owner;
  };

  void notify(float value);

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  SliderDirection direction_ = SliderDirection::Horizontal;
  bool interactable_ = true;
  std::vector<Entry> listeners_;
};

}  // namespace cc
