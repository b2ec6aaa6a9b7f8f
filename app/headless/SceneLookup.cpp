/*
 * Turns the names written in a script into objects, components, fields and operations of the
 * running world. Failures come back as text in the result's error, and an empty error means the
 * target was found, so callers test that before using the pointers. findObject resolves an object
 * either by name or through a Class.field path, which itself goes through findField and readField.
 * findComponent builds on findObject, and the lookups of fields and operations on a given object
 * build on findComponent.
 */
#include "app/headless/SceneLookup.h"

#include <vector>

#include "app/headless/ScriptValues.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"

namespace cc {

namespace {

// Gives the tail of an error message, with its own leading space: entries a and b under "fields"
// become " (fields: a, b)". Entry needs nothing but a name.
template <class Entry>
std::string listOf(const char* what, const std::vector<Entry>& entries) {
  if (entries.empty()) return std::string(" (it has no ") + what + ")";
  std::string names = std::string(" (") + what + ": ";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) names += ", ";
    names += entries[i].name;
  }
  return names + ")";
}

std::string noInstance(const std::string& className) {
  return "no " + className + " component in the scene (active or not)";
}

// A class counts as known when it is registered or when a component of it is in the world, so an
// unregistered class with a live instance passes too.
bool isKnownClass(const World& world, const std::string& className) {
  return ClassRegistry::instance().find(className) || world.findComponentByClass(className);
}

ObjectTarget objectInField(const World& world, const Member& member) {
  const FieldTarget field = findField(&world, member);
  if (!field.error.empty()) return {nullptr, nullptr, field.error};
  const Value value = readField(field);
  const std::string path = member.className + "." + member.name;
  if (value.kind != Value::Kind::Object) {
    return {nullptr, nullptr, path + " holds " + describeValue(value) + ", not an object"};
  }
  GameObject* object = value.objectOrNull();
  // The value can be of object kind and still refer to nothing. The trailing true sets this case
  // apart from the two errors above, which leave that member at its default.
  if (!object) return {nullptr, nullptr, path + " is null", true};
  return {object, value.componentOrNull(), {}};
}

ObjectTarget objectNamed(const World& world, const std::string& name, Scope scope) {
  GameObject* object =
      scope == Scope::ActiveOnly ? world.find(name) : world.findIncludingInactive(name);
  if (object) return {object, nullptr, {}};
  // The second search only picks the message, telling an inactive object from a missing one.
  if (scope == Scope::ActiveOnly && world.findIncludingInactive(name)) {
    return {nullptr, nullptr, "'" + name + "' is inactive", true};
  }
  return {nullptr, nullptr, "no object named '" + name + "'", true};
}

}  // namespace

// The class description comes from a live component if there is one, else from the registry, which
// is how a static field can be found with no instance or even no world. The checks run class,
// field, instance, so a misspelled field is reported as such even before the first launch.
FieldTarget findField(const World* world, const Member& member) {
  Component* component = world ? world->findComponentByClass(member.className) : nullptr;
  const ClassInfo* info =
      component ? &component->classInfo() : ClassRegistry::instance().find(member.className);
  if (!info) return {nullptr, nullptr, "no class '" + member.className + "' in the game"};
  const FieldInfo* field = info->field(member.name);
  if (!field) {
    return {nullptr, nullptr,
            member.className + " has no field '" + member.name + "'" +
                listOf("fields", info->fields())};
  }
  if (!field->isStatic && !component) {
    return {nullptr, nullptr,
            world ? noInstance(member.className)
                  : "no run yet (launch first): " + member.className + "." + member.name +
                        " is not static"};
  }
  return {field, component, {}};
}

// With an object given, that object must exist and carry the class, even for a static field.
FieldTarget findField(const World* world, const ObjectName* object, const Member& member) {
  if (!object) return findField(world, member);
  if (!world) return {nullptr, nullptr, "no run yet (launch first)"};
  const ComponentTarget target = findComponent(*world, *object, member.className);
  if (!target.error.empty()) return {nullptr, nullptr, target.error};
  const ClassInfo& info = target.component->classInfo();
  const FieldInfo* field = info.field(member.name);
  if (!field) {
    return {
        nullptr, nullptr,
        member.className + " has no field '" + member.name + "'" + listOf("fields", info.fields())};
  }
  return {field, target.component, {}};
}

ComponentTarget findComponent(const World& world, const ObjectName& object,
                              const std::string& className) {
  // Inactive objects are included whatever the caller wants. Just the object is used from the
  // result; when the name was a field holding a component, the class is still looked up afresh on
  // its object.
  const ObjectTarget target = findObject(world, object, Scope::IncludingInactive);
  if (!target.error.empty()) return {nullptr, nullptr, target.error};
  Component* component = target.object->componentByClass(className);
  if (!component) {
    // The object is returned along with the error, so a non-null object alone does not mean
    // success.
    return {target.object, nullptr,
            "'" + target.object->name() + "' has no " + className + " component"};
  }
  return {target.object, component, {}};
}

// A null component gets as far as get() for static fields only, since findField refuses an
// instance field without one. A failed lookup reads as none.
Value readField(const FieldTarget& target) {
  return target.field ? target.field->get(target.component) : Value::none();
}

// Unlike a field, an operation always needs a live component. The registry is consulted only to
// choose between "no component in the scene" and "no class in the game".
OperationTarget findOperation(const World& world, const ObjectName* object,
                              const Member& operation) {
  Component* component = nullptr;
  if (object) {
    const ComponentTarget target = findComponent(world, *object, operation.className);
    if (!target.error.empty()) return {nullptr, nullptr, target.error};
    component = target.component;
  } else {
    component = world.findComponentByClass(operation.className);
    if (!component) {
      return {nullptr, nullptr,
              isKnownClass(world, operation.className)
                  ? noInstance(operation.className)
                  : "no class '" + operation.className + "' in the game"};
    }
  }
  const ClassInfo& info = component->classInfo();
  const OpInfo* op = info.op(operation.name);
  if (!op) {
    return {nullptr, nullptr,
            operation.className + " has no operation '" + operation.name + "'" +
                listOf("operations", info.ops())};
  }
  return {component, op, {}};
}

// An unquoted word is split at its first dot: Panel.icon gives class Panel and field icon. If that
// class is unknown, the whole word is tried as an object name, dot included; if it is known, a bad
// field is an error with no such second try. Quoted words, and words whose first dot is at either
// end, are plain names. Scope applies to names alone, so an object reached through a field is
// returned active or not.
ObjectTarget findObject(const World& world, const ObjectName& name, Scope scope) {
  const std::string& text = name.word.text;
  const size_t dot = text.find('.');
  if (!name.word.quoted && dot != std::string::npos && dot > 0 && dot + 1 < text.size()) {
    const Member member{text.substr(0, dot), text.substr(dot + 1)};
    if (isKnownClass(world, member.className)) return objectInField(world, member);
  }
  return objectNamed(world, text, scope);
}

}  // namespace cc
