/*
 * Keeps a value inside a range and tells the listeners when it changes. A drag from the front end
 * goes through queueDragTo() and the input queue to dragTo(), which asks acceptsInput() and then
 * calls setValue(); code calls setValue() directly and skips that question.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace cc {

void Slider::describe(ClassBuilder<Slider>& c) {
  c.field("value", &Slider::value_)
      .field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("interactable", &Slider::interactable_)
      .property("direction", &Slider::directionName)
      .op("SetValue", &Slider::setValue)
      .op("DragTo", &Slider::dragTo);
}

void Slider::setValue(float value) {
  // NaN would come through the clamp unchanged and, being unequal even to itself, count as a
  // change at every call.
  if (std::isnan(value)) return;
  // A range given upside down still has one inside.
  const float low = std::min(minValue_, maxValue_);
  // std::clamp needs low <= high: a range from 10 to 0 becomes 0 to 10, and a value of 12 ends at
  // 10.
  const float high = std::max(minValue_, maxValue_);
  const float clamped = std::clamp(value, low, high);
  if (clamped == value_) return;
  // Stored before the listeners run, so that one reading value() sees the new value, and one
  // setting the same value again stops at the test above.
  value_ = clamped;
  notify(clamped);
}

void Slider::setRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // With a new range of 0 to 5, a value of 8 becomes 5 and is told to the listeners, while 3 stays
  // and nothing is told.
  setValue(value_);
}

std::string Slider::directionName() const {
  return direction_ == SliderDirection::Vertical ? "vertical" : "horizontal";
}

void Slider::addListener(Listener listener) {
  listeners_.push_back({std::move(listener), false, {}});
}

void Slider::addListener(Component& owner, Listener listener) {
  listeners_.push_back({std::move(listener), true, owner.weak_from_this()});
}

bool Slider::acceptsInput() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInput(gameObject());
}

bool Slider::dragTo(float value) {
  if (!acceptsInput()) return false;
  setValue(value);
  return true;
}

void Slider::queueDragTo(float value) {
  world().input().witness({InputEvent::Kind::Drag, &gameObject(), value});
  world().input().queue([slider = Ref<Slider>(this), value] {
    if (Slider* live = slider.get()) live->dragTo(value);
  });
}

void Slider::notify(float value) {
  // A listener may add listeners or move the slider again: this change is
  // told to the listeners there were when it happened.
  const std::vector<Entry> listeners = listeners_;
  for (const Entry& entry : listeners) {
    if (entry.ownedByComponent) {
      auto owner = entry.owner.lock();
      if (!owner || owner->isDestroyed()) continue;
    }
    // Passes the value of this change, even when an earlier listener has moved the slider since.
    entry.listener(value);
  }
}

}  // namespace cc
