#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace cc {

class Component;

// The names of an enumeration's values. Enumerations travel as Int values;
// the names let scripts and tools write and show them as the game's code
// does (PageType::LC is "LC"). An enumeration nobody described has no names
// and is written by number.
struct EnumInfo {
  std::string name;  // empty until described
  std::vector<std::pair<std::string, int>> values;

  std::optional<int> valueOf(std::string_view valueName) const;
  // Null for a number that has no name.
  const std::string* nameOf(int value) const;
  // "Menu, LvlSelection, ..." for messages.
  std::string listOfNames() const;
};

// The one description of the enumeration E, filled by describeEnum.
template <class E>
EnumInfo& enumInfoOf() {
  static EnumInfo info;
  return info;
}

// Names the values of an enumeration, once, before scripts use it:
//   describeEnum<PageType>("PageType", {{"Menu", PageType::Menu}, ...});
// Describing it again replaces the names.
template <class E>
void describeEnum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
  static_assert(std::is_enum_v<E>);
  EnumInfo& info = enumInfoOf<E>();
  info.name = std::move(name);
  info.values.clear();
  for (const auto& [valueName, value] : values) {
    info.values.emplace_back(std::string(valueName), static_cast<int>(value));
  }
}

// What a field holds or a parameter takes, in more detail than its kind.
struct ValueType {
  Value::Kind kind = Value::Kind::None;
  // Lists: the kind of their items.
  Value::Kind element = Value::Kind::None;
  // An enumeration (kind Int), or the items' enumeration for a list of them.
  const EnumInfo* enumeration = nullptr;
};

// Reflection of a component class: its operations and fields under the names
// the game uses. Timers call operations by these names, UI buttons bind to
// them, and scenario scripts call, read and set them.
struct FieldInfo {
  std::string name;
  Value::Kind kind = Value::Kind::None;  // type.kind
  bool isStatic = false;
  // Reads the field; the component is ignored (and may be null) for statics.
  std::function<Value(const Component*)> get;
  // Writes the field; false when the value doesn't fit the field's type or the
  // field can't be written (computed readouts).
  std::function<bool(Component*, const Value&)> set;
  ValueType type;
};

struct OpInfo {
  std::string name;
  // None: takes no argument. An operation of several parameters takes them
  // as one List value, an item for each parameter in order.
  Value::Kind argument = Value::Kind::None;
  // False (and nothing called) when the argument doesn't fit.
  std::function<bool(Component&, const Value&)> call;
  // One for each parameter the method has.
  std::vector<ValueType> parameters;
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
  // All or nothing: a list with an item that doesn't fit leaves the field as
  // it was.
  static bool fromValue(const Value& v, std::vector<T>& out) {
    if (v.kind != Value::Kind::List) return false;
    std::vector<T> items(v.list.size());
    for (size_t i = 0; i < v.list.size(); ++i) {
      T item{};
      if (!FieldCodec<T>::fromValue(v.list[i], item)) return false;
      items[i] = std::move(item);
    }
    out = std::move(items);
    return true;
  }
};

// Enumerations travel as their number; see EnumInfo for their names.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr Value::Kind kind = Value::Kind::Int;
  static Value toValue(E v) { return Value::of(static_cast<int>(v)); }
  static bool fromValue(const Value& v, E& out) {
    int number = 0;
    if (!FieldCodec<int>::fromValue(v, number)) return false;
    out = static_cast<E>(number);
    return true;
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Item = T;
};

// The full type of a field or parameter of C++ type F.
template <class F>
ValueType valueTypeOf() {
  ValueType type;
  type.kind = FieldCodec<F>::kind;
  if constexpr (std::is_enum_v<F>) {
    type.enumeration = &enumInfoOf<F>();
  } else if constexpr (IsVector<F>::value) {
    using Item = typename IsVector<F>::Item;
    type.element = FieldCodec<Item>::kind;
    if constexpr (std::is_enum_v<Item>) type.enumeration = &enumInfoOf<Item>();
  }
  return type;
}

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
    field.type = valueTypeOf<F>();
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
    field.type = valueTypeOf<Plain>();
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
    field.type = valueTypeOf<F>();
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
    addOp(std::move(name), Value::Kind::None, {}, [method](Component& c, const Value&) {
      (static_cast<T&>(c).*method)();
      return true;
    });
    return *this;
  }

  template <class R>
  ClassBuilder& op(std::string name, R (T::*method)() const) {
    addOp(std::move(name), Value::Kind::None, {}, [method](Component& c, const Value&) {
      (static_cast<const T&>(c).*method)();
      return true;
    });
    return *this;
  }

  template <class R, class A>
  ClassBuilder& op(std::string name, R (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    addOp(std::move(name), FieldCodec<Arg>::kind, {valueTypeOf<Arg>()},
          [method](Component& c, const Value& v) {
            Arg argument{};
            if (!FieldCodec<Arg>::fromValue(v, argument)) return false;
            (static_cast<T&>(c).*method)(argument);
            return true;
          });
    return *this;
  }

  // Several parameters: the call takes a List with one item for each.
  template <class R, class A1, class A2, class... More>
  ClassBuilder& op(std::string name, R (T::*method)(A1, A2, More...)) {
    using Arguments =
        std::tuple<std::remove_cvref_t<A1>, std::remove_cvref_t<A2>, std::remove_cvref_t<More>...>;
    constexpr size_t kCount = std::tuple_size_v<Arguments>;
    addOp(std::move(name), Value::Kind::List,
          {valueTypeOf<std::remove_cvref_t<A1>>(), valueTypeOf<std::remove_cvref_t<A2>>(),
           valueTypeOf<std::remove_cvref_t<More>>()...},
          [method](Component& c, const Value& v) {
            if (v.kind != Value::Kind::List || v.list.size() != kCount) return false;
            Arguments arguments{};
            if (!decodeAll(v.list, arguments, std::make_index_sequence<kCount>())) return false;
            std::apply([&c, method](auto&... a) { (static_cast<T&>(c).*method)(a...); }, arguments);
            return true;
          });
    return *this;
  }

 private:
  template <class Tuple, size_t... I>
  static bool decodeAll(const std::vector<Value>& items, Tuple& out, std::index_sequence<I...>) {
    return (FieldCodec<std::tuple_element_t<I, Tuple>>::fromValue(items[I], std::get<I>(out)) &&
            ...);
  }

  void addOp(std::string name, Value::Kind argument, std::vector<ValueType> parameters,
             std::function<bool(Component&, const Value&)> call) {
    info_.ops_.push_back({std::move(name), argument, std::move(call), std::move(parameters)});
  }

  ClassInfo& info_;
};

template <class T>
concept Describable = requires(ClassBuilder<T>& builder) {
  T::describe(builder);
};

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
