/*
 * Looks up described classes, their fields and operations, and enumeration names, and converts
 * values to C++ numbers. ClassBuilder fills a ClassInfo from the class's describe(), then
 * classInfoOf() adds it to the one registry. Lookups are linear and return the first match, or
 * null or nullopt when there is none.
 */
#include "platform/core/ClassInfo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace cc {

std::optional<int> EnumInfo::valueOf(std::string_view valueName) const {
  for (const auto& entry : values) {
    if (entry.first == valueName) return entry.second;
  }
  return std::nullopt;
}

const std::string* EnumInfo::nameOf(int value) const {
  for (const auto& entry : values) {
    if (entry.second == value) return &entry.first;
  }
  return nullptr;
}

std::string EnumInfo::listOfNames() const {
  std::string names;
  for (const auto& entry : values) {
    if (!names.empty()) names += ", ";
    names += entry.first;
  }
  return names;
}

bool ClassInfo::isA(std::string_view className) const {
  if (name_ == className) return true;
  // Holds indirect bases too, because ClassBuilder::base() copies the base's own list, so one
  // search covers the whole ancestry.
  return std::find(baseNames_.begin(), baseNames_.end(), className) != baseNames_.end();
}

const FieldInfo* ClassInfo::field(std::string_view name) const {
  // base() copies inherited fields into this same list, so if a base and a derived class share a
  // name, the one described first wins.
  for (const FieldInfo& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view name) const {
  for (const OpInfo& o : ops_) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

void ClassInfo::resetStatics() const {
  // Covers this class's own statics only: base() doesn't copy the resets, and a base class is
  // registered and reset by itself.
  for (const auto& reset : staticResets_) reset();
}

ClassRegistry& ClassRegistry::instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::add(const ClassInfo& info) {
  // Keeps just the address, so info must stay alive; classInfoOf() passes a function-local static.
  classes_.push_back(&info);
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  for (const ClassInfo* info : classes_) {
    if (info->name() == name) return info;
  }
  return nullptr;
}

void ClassRegistry::resetAllStatics() const {
  for (const ClassInfo* info : classes_) info->resetStatics();
}

Component* firstComponentWhere(GameObject* object,
                               const std::function<bool(const Component*)>& test) {
  if (!object) return nullptr;
  for (Component* component : object->components()) {
    if (test(component)) return component;
  }
  return nullptr;
}

bool FieldCodec<int>::fromValue(const Value& v, int& out) {
  if (v.kind == Value::Kind::Int) {
    out = v.intValue;
    return true;
  }
  // A whole float passes: 3.0 gives 3, while 3.5 is refused. The size check keeps the cast within
  // int's range; it also refuses -2147483648.0.
  if (v.kind == Value::Kind::Float && std::isfinite(v.floatValue) &&
      v.floatValue == std::floor(v.floatValue) && std::fabs(v.floatValue) < 2147483648.0) {
    out = static_cast<int>(v.floatValue);
    return true;
  }
  return false;
}

bool FieldCodec<float>::fromValue(const Value& v, float& out) {
  double d = 0.0;
  // Decoding into d first leaves out untouched when the value doesn't fit.
  if (!FieldCodec<double>::fromValue(v, d)) return false;
  out = static_cast<float>(d);
  return true;
}

bool FieldCodec<double>::fromValue(const Value& v, double& out) {
  if (v.kind == Value::Kind::Int) {
    out = v.intValue;
    return true;
  }
  if (v.kind == Value::Kind::Float) {
    out = v.floatValue;
    return true;
  }
  return false;
}

}  // namespace cc
