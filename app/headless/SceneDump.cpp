/*
 * Writes the store, the log and the scene as indented plain text to the caller's stream. The scene
 * dump is a walk down the object tree: dumpScene picks the roots, dumpObject prints one object,
 * then its components one level deeper, then calls itself for the children at that same level.
 * Field values go through describeValue.
 */
#include "app/headless/SceneDump.h"

#include <ostream>
#include <string>

#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptValues.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace cc {

namespace {

// Two spaces a level, so depth 2 gives four. Depth starts at 0 and only grows on the way down, so
// the cast to size_t never meets a negative number.
std::string indent(int depth) {
  return std::string(static_cast<size_t>(depth) * 2, ' ');
}

// "by its parent" marks an object whose own flag is on while the hierarchy has it off, as in
// "inactive by its parent". Persistence is shown on roots only.
std::string objectFlags(const GameObject& object) {
  std::string flags = object.activeInHierarchy() ? "active" : "inactive";
  if (object.activeSelf() && !object.activeInHierarchy()) flags += " by its parent";
  if (object.tag() != "Untagged") flags += ", tag " + object.tag();
  if (!object.parent() && object.isPersistent()) flags += ", persistent";
  return flags;
}

void dumpComponent(const Component& component, int depth, std::ostream& out) {
  out << indent(depth) << component.className();
  if (!component.enabled()) out << " (disabled)";
  out << '\n';
  for (const FieldInfo& field : component.classInfo().fields()) {
    out << indent(depth + 1) << field.name << " = " << describeValue(field.get(&component));
    if (field.isStatic) out << " (static)";
    out << '\n';
  }
}

void dumpObject(const GameObject& object, int depth, std::ostream& out) {
  out << indent(depth) << object.name() << " [" << objectFlags(object) << "]\n";
  for (const Component* component : object.components()) dumpComponent(*component, depth + 1, out);
  for (const GameObject* child : object.children()) dumpObject(*child, depth + 1, out);
}

}  // namespace

void dumpStore(KeyValueStore& store, std::ostream& out) {
  for (const KeyValueStore::Entry& entry : store.entries()) {
    out << entry.key << ' ';
    if (entry.type == KeyValueStore::Type::Int) {
      out << "int " << entry.intValue << '\n';
    } else {
      out << "string " << inQuotes(entry.stringValue) << '\n';
    }
  }
}

void dumpLog(const Log& log, std::ostream& out) {
  const auto& lines = log.lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    out << (i + 1) << ": " << (lines[i].level == Log::Level::Error ? "ERROR: " : "")
        << lines[i].text << '\n';
  }
}

void dumpScene(const World& world, std::ostream& out) {
  const Time& time = world.time();
  // A negative index means no scene, and the name is then not asked for.
  out << "scene " << (world.sceneIndex() < 0 ? std::string("(none)") : world.sceneName())
      << " (build position " << world.sceneIndex() << "), frame " << time.frameCount() << ", time "
      << formatNumber(time.time()) << ", time scale " << formatNumber(time.timeScale()) << '\n';
  for (const GameObject* object : world.objects()) {
    // Children are reached through their parent in dumpObject; without this test they would be
    // printed a second time at depth 0.
    if (!object->parent()) dumpObject(*object, 0, out);
  }
}

}  // namespace cc
