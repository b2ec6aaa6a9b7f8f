#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace cc {

class Component;

// Reflection of a component class: its operations and fields under the names
// the game uses. Timers call operations by these names, UI buttons bind to
// them, and scenario scripts call, read and set them.
struct FieldInfo {
  std::string name;
  Value::Kind kind = Value::Kind::None;
  bool isStatic = false;
  // Reads the field; the component is ignored (and may be null) for statics.
  std::function<Value(const Component*)> get;
  // Writes the field; false when the value doesn't fit the field's type or the
  // field can't be written (lists).
  std::function<bool(Component*, const Value&)> set;
};

struct OpInfo {
  std::string name;
  Value::Kind argument = Value::Kind::None;  // None: takes no argument
  // False (and nothing called) when the argument doesn't fit.
  std::function<bool(Component&, const Value&)> call;
};

class ClassInfo {
 public:
  explicit ClassInfo(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // True for this class and the classes it was described as deriving from.
  bool isA(std::string_view className) const;

  const FieldInfo* field(std::string_view name) const;
  const OpInfo* op(std::string_view name) const;
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<OpInfo>& ops() const { return ops_; }

  void resetStatics() const;

 private:
  template <class T>
  friend class ClassBuilder;

  std::string name_;
  std::vector<std::string> baseNames_;
  std::vector<FieldInfo> fields_;
  std::vector<OpInfo> ops_;
  std::vector<std::function<void()>> staticResets_;
};

// Every described class, by name. Static fields start a new run of the app
// from the values they had when their class was described, which happens
// before the first scene is built (see registerClass).
class ClassRegistry {
 public:
  static ClassRegistry& instance();

  void add(const ClassInfo& info);
  const ClassInfo* find(std::string_view name) const;
  // A new run of the app: every static field back to its start value.
  void resetAllStatics() const;

 private:
  std::vector<const ClassInfo*> classes_;
};

// How a field type maps to a Value. Specialised for the supported types.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static constexpr Value::Kind kind = Value::Kind::Bool;
  static Value toValue(bool v) { return Value::of(v); }
  static bool fromValue(const Value& v, bool& out) {
    if (v.kind != Value::Kind::Bool) return false;
    out = v.boolValue;
    return true;
  }
};

template <>
struct FieldCodec<int> {
  static constexpr Value::Kind kind = Value::Kind::Int;
  static Value toValue(int v) { return Value::of(v); }
  static bool fromValue(const Value& v, int& out);
};

template <>
struct FieldCodec<float> {
  static constexpr Value::Kind kind = Value::Kind::Float;
  static Value toValue(float v) { return Value::of(v); }
  static bool fromValue(const Value& v, float& out);
};

template <>
struct FieldCodec<double> {
  static constexpr Value::Kind kind = Value::Kind::Float;
  static Value toValue(double v) { return Value::of(v); }
  static bool fromValue(const Value& v, double& out);
};

template <>
struct FieldCodec<std::string> {
  static constexpr Value::Kind kind = Value::Kind::String;
  static Value toValue(const std::string& v) { return Value::of(v); }
  static bool fromValue(const Value& v, std::string& out) {
    if (v.kind != Value::Kind::String) return false;
    out = v.stringValue;
    return true;
  }
};

template <>
struct FieldCodec<glm::vec3> {
  static constexpr Value::Kind kind = Value::Kind::Vec3;
  static Value toValue(const glm::vec3& v) { return Value::of(v); }
  static bool fromValue(const Value& v, glm::vec3& out) {
    if (v.kind != Value::Kind::Vec3) return false;
    out = v.vec3Value;
    return true;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr Value::Kind kind = Value::Kind::Object;
  static Value toValue(const Ref<T>& v) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return Value::ofComponent(v.get());
    } else {
      return Value::ofObject(v.get());
    }
  }
  static bool fromValue(const Value& v, Ref<T>& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr Value::Kind kind = Value::Kind::List;
  static Value toValue(const std::vector<T>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const T& item : items) values.push_back(FieldCodec<T>::toValue(item));
    return Value::ofList(std::move(values));
  }
  static bool fromValue(const Value&, std::vector<T>&) { return false; }
};

// The first live component of the object that satisfies the test; null for a
// null object.
Component* firstComponentWhere(GameObject* object,
                               const std::function<bool(const Component*)>& test);

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // Takes over the fields and operations described for a base class.
  template <class Base>
  ClassBuilder& base();

  template <class F>
  ClassBuilder& field(std::string name, F T::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldCodec<F>::kind;
    field.get = [member](const Component* c) {
      return FieldCodec<F>::toValue(static_cast<const T*>(c)->*member);
    };
    field.set = [member](Component* c, const Value& v) {
      return FieldCodec<F>::fromValue(v, static_cast<T*>(c)->*member);
    };
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  // A field computed by the component (a debug readout); read-only.
  template <class F>
  ClassBuilder& property(std::string name, F (T::*getter)() const) {
    using Plain = std::remove_cvref_t<F>;
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldCodec<Plain>::kind;
    field.get = [getter](const Component* c) {
      return FieldCodec<Plain>::toValue((static_cast<const T*>(c)->*getter)());
    };
    field.set = [](Component*, const Value&) { return false; };
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  template <class F>
  ClassBuilder& staticField(std::string name, F* variable) {
    FieldInfo field;
    field.name = std::move(name);
    field.kind = FieldCodec<F>::kind;
    field.isStatic = true;
    field.get = [variable](const Component*) { return FieldCodec<F>::toValue(*variable); };
    field.set = [variable](Component*, const Value& v) {
      return FieldCodec<F>::fromValue(v, *variable);
    };
    info_.fields_.push_back(std::move(field));
    info_.staticResets_.push_back([variable, start = *variable] { *variable = start; });
    return *this;
  }

  template <class R>
  ClassBuilder& op(std::string name, R (T::*method)()) {
    addOp(std::move(name), Value::Kind::None, [method](Component& c, const Value&) {
      (static_cast<T&>(c).*method)();
      return true;
    });
    return *this;
  }

  template <class R>
  ClassBuilder& op(std::string name, R (T::*method)() const) {
    addOp(std::move(name), Value::Kind::None, [method](Component& c, const Value&) {
      (static_cast<const T&>(c).*method)();
      return true;
    });
    return *this;
  }

  template <class R, class A>
  ClassBuilder& op(std::string name, R (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    addOp(std::move(name), FieldCodec<Arg>::kind, [method](Component& c, const Value& v) {
      Arg argument{};
      if (!FieldCodec<Arg>::fromValue(v, argument)) return false;
      (static_cast<T&>(c).*method)(argument);
      return true;
    });
    return *this;
  }

 private:
  void addOp(std::string name, Value::Kind argument,
             std::function<bool(Component&, const Value&)> call) {
    info_.ops_.push_back({std::move(name), argument, std::move(call)});
  }

  ClassInfo& info_;
};

template <class T>
concept Describable = requires(ClassBuilder<T>& builder) { T::describe(builder); };

// The reflection of T, built once from T::describe and registered by name.
template <class T>
const ClassInfo& classInfoOf() {
  static const ClassInfo info = [] {
    ClassInfo built{std::string(T::kClassName)};
    if constexpr (Describable<T>) {
      ClassBuilder<T> builder(built);
      T::describe(builder);
    }
    return built;
  }();
  static const bool registered = (ClassRegistry::instance().add(info), true);
  (void)registered;
  return info;
}

// Describes a class ahead of its first use, so that its static fields can be
// reset for a new run and scripts can reach them before any instance exists.
template <class T>
void registerClass() {
  (void)classInfoOf<T>();
}

template <class T>
template <class Base>
ClassBuilder<T>& ClassBuilder<T>::base() {
  const ClassInfo& baseInfo = classInfoOf<Base>();
  info_.baseNames_.push_back(baseInfo.name());
  for (const std::string& name : baseInfo.baseNames_) info_.baseNames_.push_back(name);
  for (const FieldInfo& f : baseInfo.fields()) info_.fields_.push_back(f);
  for (const OpInfo& o : baseInfo.ops()) info_.ops_.push_back(o);
  return *this;
}

template <class T>
bool FieldCodec<Ref<T>>::fromValue(const Value& v, Ref<T>& out) {
  if (v.kind == Value::Kind::None) {
    out = nullptr;
    return true;
  }
  if (v.kind != Value::Kind::Object) return false;
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* component = dynamic_cast<T*>(v.componentOrNull())) {
      out = component;
      return true;
    }
    auto* found = dynamic_cast<T*>(firstComponentWhere(
        v.objectOrNull(), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }));
    if (!found) return false;
    out = found;
    return true;
  } else {
    out = v.objectOrNull();
    return true;
  }
}

}  // namespace cc
