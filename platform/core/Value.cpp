/*
 * Builds tagged values and reads them back as references, numbers or text. Each factory sets the
 * kind and the field that belongs to it, leaving the others at their defaults, so readers must
 * check the kind first. Objects and components are held weakly, and a destroyed target reads as
 * null even while its memory is still around.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace cc {

Value Value::of(bool v) {
  Value value;
  value.kind = Kind::Bool;
  value.boolValue = v;
  return value;
}

Value Value::of(int v) {
  Value value;
  value.kind = Kind::Int;
  value.intValue = v;
  return value;
}

Value Value::of(double v) {
  Value value;
  value.kind = Kind::Float;
  value.floatValue = v;
  return value;
}

Value Value::of(std::string v) {
  Value value;
  value.kind = Kind::String;
  value.stringValue = std::move(v);
  return value;
}

Value Value::of(const glm::vec3& v) {
  Value value;
  value.kind = Kind::Vec3;
  value.vec3Value = v;
  return value;
}

Value Value::ofObject(const GameObject* object) {
  Value value;
  value.kind = Kind::Object;
  // A null or destroyed object still yields Kind::Object with an empty reference, so it prints as
  // "null" and not as "none".
  if (object && !object->isDestroyed()) {
    value.object = const_cast<GameObject*>(object)->weak_from_this();
  }
  return value;
}

Value Value::ofComponent(const Component* component) {
  Value value;
  value.kind = Kind::Object;
  if (component && !component->isDestroyed()) {
    value.component = const_cast<Component*>(component)->weak_from_this();
    // The owning object is stored as well, so objectOrNull and toString work on component
    // references too; the text is the object's name.
    value.object = component->gameObject().weak_from_this();
  }
  return value;
}

Value Value::ofList(std::vector<Value> items) {
  Value value;
  value.kind = Kind::List;
  value.list = std::move(items);
  return value;
}

GameObject* Value::objectOrNull() const {
  auto locked = object.lock();
  // The lock ends on return, so the raw pointer doesn't keep the object alive; use it at once and
  // don't store it.
  return locked && !locked->isDestroyed() ? locked.get() : nullptr;
}

Component* Value::componentOrNull() const {
  auto locked = component.lock();
  return locked && !locked->isDestroyed() ? locked.get() : nullptr;
}

std::optional<double> Value::asNumber() const {
  switch (kind) {
    case Kind::Bool:
      return boolValue ? 1.0 : 0.0;
    case Kind::Int:
      return intValue;
    case Kind::Float:
      return floatValue;
    default:
      // Strings aren't parsed: a String holding "3" gives no number, like the other non-numeric
      // kinds.
      return std::nullopt;
  }
}

std::string formatNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The bound keeps the cast within the range of long long. 3.0 becomes "3", while 1e15 and larger
  // take the float path below.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  // Shortest round-trip form of the value as a 32-bit float, which is what
  // the game's fields hold.
  char buffer[64];
  // Narrowing to float first drops digits that only the double has: the double nearest 0.1f prints
  // as "0.1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return std::string(buffer, result.ptr);
}

std::string Value::toString() const {
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Bool:
      return boolValue ? "true" : "false";
    case Kind::Int:
      return std::to_string(intValue);
    case Kind::Float:
      return formatNumber(floatValue);
    case Kind::String:
      return "\"" + stringValue + "\"";
    case Kind::Vec3:
      return "(" + formatNumber(vec3Value.x) + ", " + formatNumber(vec3Value.y) + ", " +
             formatNumber(vec3Value.z) + ")";
    case Kind::Object: {
      const GameObject* target = objectOrNull();
      return target ? target->name() : "null";
    }
    case Kind::List: {
      std::string text = "[";
      for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ", ";
        text += list[i].toString();
      }
      return text + "]";
    }
  }
  return "none";
}

}  // namespace cc
