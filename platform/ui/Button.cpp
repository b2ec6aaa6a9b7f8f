/*
 * Turns a click into calls of the button's listeners. A click from the front end goes through
 * queueClick() and the input queue to click(), which code can also call directly; either way
 * acceptsInput() is asked at the moment the click is carried out. run() then calls a listener's
 * callable, after checking its owner if it was added with one, or passes a named operation to
 * callBoundOperation(), which finds it in the target's class and checks the argument's kind before
 * calling it.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace cc {

namespace {

const char* kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::None:
      return "nothing";
    case Value::Kind::Bool:
      return "a bool";
    case Value::Kind::Int:
      return "an int";
    case Value::Kind::Float:
      return "a float";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Vec3:
      return "a vec3";
    case Value::Kind::Object:
      return "an object";
    case Value::Kind::List:
      return "a list";
  }
  // Gives a kind that matches no case a text too, so that the function returns on every path.
  return "nothing";
}

bool isNumber(Value::Kind kind) {
  return kind == Value::Kind::Int || kind == Value::Kind::Float;
}

// Numbers pass between int and float operations, as the reflection converts
// them; an operation without an argument ignores one that is bound.
bool argumentFits(Value::Kind wanted, const Value& argument) {
  if (wanted == Value::Kind::None || wanted == argument.kind) return true;
  if (isNumber(wanted) && isNumber(argument.kind)) return true;
  // An operation that wants an object also accepts an argument of kind None; one that wants a
  // bool, a string or a number refuses it.
  return wanted == Value::Kind::Object && argument.kind == Value::Kind::None;
}

}  // namespace

void Button::describe(ClassBuilder<Button>& c) {
  c.field("interactable", &Button::interactable_)
      .field("hovered", &Button::hovered_)
      .field("pressed", &Button::pressed_)
      .op("Click", &Button::click);
}

void Button::addListener(Ref<Component> target, std::string operation, Value argument) {
  Listener listener;
  listener.target = std::move(target);
  listener.operation = std::move(operation);
  listener.argument = std::move(argument);
  listeners_.push_back(std::move(listener));
}

void Button::addListener(std::function<void()> callable) {
  Listener listener;
  listener.callable = std::move(callable);
  listeners_.push_back(std::move(listener));
}

void Button::addListener(Component& owner, std::function<void()> callable) {
  Listener listener;
  listener.callable = std::move(callable);
  // Set apart from the weak pointer, because an expired owner would otherwise look the same as a
  // listener added without one.
  listener.ownedByComponent = true;
  listener.owner = owner.weak_from_this();
  listeners_.push_back(std::move(listener));
}

bool Button::acceptsInput() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::allowsInput(gameObject());
}

bool Button::click() {
  if (!acceptsInput()) return false;
  // A listener may add or remove listeners, or destroy the button: this click
  // runs the listeners there were when it came.
  const std::vector<Listener> listeners = listeners_;
  // If listener A adds C, this click still runs just A and B, and C first runs at the next one; if
  // A removes B, B still runs this time.
  for (const Listener& listener : listeners) run(listener);
  return true;
}

void Button::queueClick() {
  world().input().witness({InputEvent::Kind::Click, &gameObject(), 0.0f});
  // Captures a Ref and not `this`, since the button may be gone when the queue runs; the click is
  // then dropped. A button locked between queueing and delivery ignores the click, because click()
  // tests it only then.
  world().input().queue([button = Ref<Button>(this)] {
    if (Button* live = button.get()) live->click();
  });
}

void Button::run(const Listener& listener) {
  if (listener.callable) {
    if (listener.ownedByComponent) {
      // Both tests are needed: the owner may be freed already, or be marked destroyed while
      // another shared pointer still holds it.
      auto owner = listener.owner.lock();
      if (!owner || owner->isDestroyed()) return;
    }
    listener.callable();
    return;
  }
  callBoundOperation(listener);
}

void Button::callBoundOperation(const Listener& listener) {
  const std::string prefix = "Button '" + gameObject().name() + "': ";
  Component* target = listener.target.get();
  if (!target) {
    log().error(prefix + "the target of '" + listener.operation + "' is missing");
    return;
  }
  const OpInfo* op = target->classInfo().op(listener.operation);
  if (!op) {
    log().error(prefix + target->className() + " has no operation '" + listener.operation + "'");
    return;
  }
  // An operation taking a float that was bound with a string ends here, logged as "takes a float,
  // not a string".
  if (!argumentFits(op->argument, listener.argument)) {
    log().error(prefix + target->className() + "." + listener.operation + " takes " +
                kindName(op->argument) + ", not " + kindName(listener.argument.kind));
    return;
  }
  op->call(*target, listener.argument);
}

}  // namespace cc
