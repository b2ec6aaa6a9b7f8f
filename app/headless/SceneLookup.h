#pragma once

#include <string>

#include "app/headless/Script.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace cc {

class Component;
class World;
struct FieldInfo;
struct OpInfo;

// How scenario scripts find things in a run. Every lookup either finds its
// target or says, in words a tester can act on, what is missing.

// Class.field: the first component of the class in the scene or among the
// persistent objects, active or not (World::findComponentByClass). A static
// field needs no instance: it is reached through the class registry, also
// before the first launch (world may be null).
struct FieldTarget {
  const FieldInfo* field = nullptr;
  Component* component = nullptr;  // null for a static field without an instance
  std::string error;
};
FieldTarget findField(const World* world, const Member& member);
// OBJECT/Class.field: the field of the object's component of that class
// (the object active or not); without an object as above.
FieldTarget findField(const World* world, const ObjectName* object, const Member& member);
Value readField(const FieldTarget& target);

// The component a `call` goes to: the first of its class in the run, or the
// one on the named object; and its operation.
struct OperationTarget {
  Component* component = nullptr;
  const OpInfo* operation = nullptr;
  std::string error;
};
OperationTarget findOperation(const World& world, const ObjectName* object,
                              const Member& operation);

// OBJECT: an object's name, or Class.field naming a field that refers to an
// object. Names are looked up among active objects, as the game's own find
// does, unless the scope includes inactive ones. A field yields whatever it
// refers to, active or not (input on an inactive object is then refused by
// the widget, as the player's would be), and also the component when the
// field refers to one (a text label).
enum class Scope { ActiveOnly, IncludingInactive };
struct ObjectTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
  std::string error;
  // The error only says that no such object is there (no object of that
  // name in the scope, or a null field), not that the name makes no sense.
  bool notThere = false;
};
ObjectTarget findObject(const World& world, const ObjectName& name, Scope scope);

// The component of the class on the named object (active or not), for
// OBJECT/Class.
struct ComponentTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
  std::string error;
};
ComponentTarget findComponent(const World& world, const ObjectName& object,
                              const std::string& className);

// The widget of type T: the component the field referred to if it is a T,
// else the first T on the object; null with `error` set when there is none.
template <class T>
T* widgetOn(const ObjectTarget& target, const char* widgetName, std::string& error) {
  if (auto* referred = dynamic_cast<T*>(target.component)) return referred;
  if (T* found = target.object ? target.object->getComponent<T>() : nullptr) return found;
  error = "'" + (target.object ? target.object->name() : std::string("null")) + "' has no " +
          widgetName;
  return nullptr;
}

}  // namespace cc
