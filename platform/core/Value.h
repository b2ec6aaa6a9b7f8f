#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class GameObject;
class Component;

// A dynamically typed value: what reflected fields read and write and what
// operations take as their argument. Scripts and timers talk to components
// through these.
struct Value {
  enum class Kind { None, Bool, Int, Float, String, Vec3, Object, List };

  Kind kind = Kind::None;
  bool boolValue = false;
  int intValue = 0;
  double floatValue = 0.0;
  std::string stringValue;
  glm::vec3 vec3Value{0.0f};
  // Kind::Object: the referenced object, and the component when the field
  // refers to a component (a text label, a cart...). Both read as empty once
  // destroyed.
  std::weak_ptr<GameObject> object;
  std::weak_ptr<Component> component;
  std::vector<Value> list;

  static Value none() { return {}; }
  static Value of(bool v);
  static Value of(int v);
  static Value of(float v) { return of(static_cast<double>(v)); }
  static Value of(double v);
  static Value of(std::string v);
  static Value of(const char* v) { return of(std::string(v)); }
  static Value of(const glm::vec3& v);
  static Value ofObject(const GameObject* object);
  static Value ofComponent(const Component* component);
  static Value ofList(std::vector<Value> items);

  // The object referred to, or null when none or destroyed.
  GameObject* objectOrNull() const;
  Component* componentOrNull() const;

  // Numeric view of Bool, Int and Float values.
  std::optional<double> asNumber() const;

  // Readable form used by dumps and failure messages: true, 3, 0.5, "text",
  // (1, 2, 3), the object's name or null, [a, b].
  std::string toString() const;
};

// Formats a number the way the game writes numbers: the shortest form that
// reads back to the same float, without a fraction for whole values (3, 2.5).
std::string formatNumber(double value);

}  // namespace cc
