// The runner's expectations: whether each holds now, and if not, what was
// seen instead, worded for the failure message.

#include "app/headless/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/headless/App.h"
#include "app/headless/SceneLookup.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptValues.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/ui/Text.h"

namespace cc {

namespace {

constexpr const char* kNoRun = "no run yet (launch first)";
// How many of the lines written since the cursor a failed `expect log` shows.
constexpr size_t kRecentLinesShown = 6;

std::string boolText(bool value) {
  return value ? "true" : "false";
}

std::string logLineText(const Log::Line& line) {
  return (line.level == Log::Level::Error ? "ERROR " : "") + inQuotes(line.text);
}

// The end of a failed `expect log` message: where the search started and the
// last lines it went through.
std::string searchedLines(const std::vector<Log::Line>& lines, size_t cursor) {
  // The cursor is the index of the next line to search, which is also the number, counted from 1,
  // of the last line matched.
  std::string where =
      cursor == 0 ? "" : " after log line " + std::to_string(cursor) + " (the last one matched)";
  // Needs a cursor no greater than the number of lines, since the subtraction is unsigned and
  // would wrap round to a huge count.
  const size_t since = lines.size() - cursor;
  if (since == 0) return where + "; no line was written" + (cursor == 0 ? "" : " since");
  std::string shown = where + "; " + std::to_string(since) + (since == 1 ? " line" : " lines") +
                      (cursor == 0 ? " written" : " since");
  // With 10 lines and the cursor at 2, eight are new and first is 4, so the message says "8 lines
  // since, the last 6". With six or fewer new lines first equals the cursor, and all of them are
  // shown without that remark.
  const size_t first = lines.size() - std::min(since, kRecentLinesShown);
  shown += first > cursor ? ", the last " + std::to_string(lines.size() - first) + ": " : ": ";
  for (size_t i = first; i < lines.size(); ++i) {
    if (i > first) shown += ", ";
    shown += logLineText(lines[i]);
  }
  return shown;
}

// Poses read to a ten-thousandth (of a metre, of a degree): the float noise of
// a transform chain would hide the value a script should write.
std::string poseNumber(double value) {
  // Only the message is rounded. The check on a pose compares the values as they are, so a failure
  // can show a number that looks equal to the expected one, with the true gap printed after it.
  return formatNumber(std::round(value * 1e4) / 1e4);
}

std::string vectorText(const glm::vec3& v) {
  return "(" + poseNumber(v.x) + ", " + poseNumber(v.y) + ", " + poseNumber(v.z) + ")";
}

std::string distanceText(double off) {
  char text[32];
  // Four significant digits rather than fixed decimals, so a tiny gap doesn't print as zero:
  // 0.000012 gives 1.2e-05.
  std::snprintf(text, sizeof text, "%.4g", off);
  return text;
}

// How far apart two angles are, in degrees: 359 and 1 are 2 apart.
double angleBetween(double a, double b) {
  // The remainder drops whole turns and the minimum takes the shorter way round, so -90 and 270
  // are 0 apart, and 350 and 10 are 20 apart rather than 340.
  const double apart = std::fmod(std::fabs(a - b), 360.0);
  return std::min(apart, 360.0 - apart);
}

double distanceBetween(double a, double b) {
  return std::fabs(a - b);
}

// Carries the way to compare along with the value, so the check runs one loop for all aspects:
// angles wrap around, lengths and scales don't.
struct PoseReading {
  glm::vec3 value{0.0f};
  double (*difference)(double, double) = distanceBetween;
  const char* unit = "";
};

PoseReading readPose(const Transform& transform, expect::Pose::Aspect aspect) {
  switch (aspect) {
    case expect::Pose::Aspect::Position:
      return {transform.position(), distanceBetween, " m"};
    case expect::Pose::Aspect::LocalPosition:
      return {transform.localPosition(), distanceBetween, " m"};
    case expect::Pose::Aspect::Rotation:
      return {transform.eulerAngles(), angleBetween, " degrees"};
    case expect::Pose::Aspect::Scale:
      return {transform.localScale(), distanceBetween, ""};
  }
  // Reached only by an aspect without a case above; it reads as a zero vector with no unit.
  return {};
}

// A key that isn't in the store gives no entry, which lets the checks tell an absent value from
// one saved as 0 or as an empty string.
std::optional<KeyValueStore::Entry> storeEntry(KeyValueStore& store, const std::string& key) {
  for (KeyValueStore::Entry& entry : store.entries()) {
    if (entry.key == key) return std::move(entry);
  }
  return std::nullopt;
}

std::string describeEntry(const KeyValueStore::Entry& entry) {
  return entry.type == KeyValueStore::Type::Int ? "int " + std::to_string(entry.intValue)
                                                : "string " + inQuotes(entry.stringValue);
}

bool entryMatches(const KeyValueStore::Entry& entry, const Word& expected) {
  // A bare number means an int, anything else a string: the store is typed,
  // and a value saved with the wrong type reads back as the default.
  const bool expectsInt = !expected.quoted && parseNumber(expected.text).has_value();
  if (entry.type == KeyValueStore::Type::String) {
    return !expectsInt && entry.stringValue == expected.text;
  }
  // A number that can't be read as an int simply doesn't match; it is no error of its own.
  const auto number = parseInt(expected.text);
  return expectsInt && number && *number == entry.intValue;
}

}  // namespace

ScenarioRunner::Check ScenarioRunner::check(const Expectation& expectation) {
  // Both expect and until come through here, and until may do so on each frame, so a check has to
  // stand being repeated until it holds.
  return std::visit([this](const auto& e) { return check(e); }, expectation);
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Scene& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  // A world can exist without a scene, as after a launch that named an unknown one, and then there
  // is no name to compare.
  if (world->sceneIndex() < 0) return {false, "saw no scene"};
  // The text of what was seen is filled in whether or not the check holds; the callers read it
  // only when it doesn't.
  return {world->sceneName() == e.name, "saw " + world->sceneName()};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::LogLine& e) {
  const auto& lines = app_.log().lines();
  for (size_t i = logCursor_; i < lines.size(); ++i) {
    if (lines[i].text == e.text) {
      // Moving past the match makes expectations follow the order of the log, and each one uses up
      // its line. With the lines A, B, A, expecting A twice puts the cursor at 3, and B is then no
      // longer found. A failed search leaves the cursor alone, so until can try again as lines are
      // added.
      logCursor_ = i + 1;
      return {true, {}};
    }
  }
  return {false, "not written" + searchedLines(lines, logCursor_)};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::NoLogLine& e) {
  const auto& lines = app_.log().lines();
  // Looks only at lines after the last match, so the same text further back does no harm. The
  // cursor stays where it is: a later expectation still searches these lines.
  for (size_t i = logCursor_; i < lines.size(); ++i) {
    if (lines[i].text == e.text) return {false, "written at log line " + std::to_string(i + 1)};
  }
  return {true, {}};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::StoreValue& e) {
  const auto entry = storeEntry(app_.store(), e.key);
  if (!entry) return {false, "saw absent"};
  return {entryMatches(*entry, e.value), "saw " + describeEntry(*entry)};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::StoreAbsent& e) {
  const auto entry = storeEntry(app_.store(), e.key);
  if (!entry) return {true, {}};
  return {false, "saw " + describeEntry(*entry)};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Active& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  // Inactive objects have to be found too, or expecting one to be inactive would end in a lookup
  // error.
  const ObjectTarget target = findObject(*world, e.object, Scope::IncludingInactive);
  if (!target.error.empty()) return {false, target.error};
  const GameObject& object = *target.object;
  std::string seen = "saw " + boolText(object.activeInHierarchy());
  // The check is on the state in the hierarchy, so an object that is switched on under an inactive
  // parent counts as inactive. The remark tells the reader to look at the parent.
  if (object.activeSelf() && !object.activeInHierarchy()) seen += " (its parent is inactive)";
  return {object.activeInHierarchy() == e.active, seen};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Field& e) {
  // An expectation that names no object hands over a null pointer in its place.
  const FieldTarget target = findField(app_.world(), e.object ? &*e.object : nullptr, e.field);
  if (!target.error.empty()) return {false, target.error};
  const Value value = readField(target);
  return {valueMatches(value, e.value, &target.field->type),
          "saw " + describeValue(value, &target.field->type)};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Text& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  // Searches active objects only, as the input steps do: text that the player can't see doesn't
  // meet the expectation.
  const ObjectTarget target = findObject(*world, e.label, Scope::ActiveOnly);
  if (!target.error.empty()) return {false, target.error};
  std::string error;
  const Text* label = widgetOn<Text>(target, "Text", error);
  if (!label) return {false, error};
  return {label->text() == e.text, "saw " + inQuotes(label->text())};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::TimeScale& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  const double scale = world->time().timeScale();
  // The tolerance lets a scale such as 0.1 match, which binary floating point can't hold exactly.
  return {std::fabs(scale - e.scale) <= kNumberTolerance, "saw " + formatNumber(scale)};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Playing& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  const ObjectTarget target = findObject(*world, e.object, Scope::ActiveOnly);
  if (!target.error.empty()) return {false, target.error};
  std::string error;
  const AudioSource* source = widgetOn<AudioSource>(target, "AudioSource", error);
  if (!source) return {false, error};
  return {source->isPlaying() == e.playing, "saw " + boolText(source->isPlaying())};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Url& e) {
  const auto& urls = services_.openedUrls();
  // Neither the order nor the number of openings matters, and a match uses nothing up, so the same
  // link can be expected again.
  if (std::find(urls.begin(), urls.end(), e.link) != urls.end()) return {true, {}};
  if (urls.empty()) return {false, "no link was opened"};
  std::string opened = "the links opened were ";
  for (size_t i = 0; i < urls.size(); ++i) opened += (i ? ", " : "") + inQuotes(urls[i]);
  return {false, opened};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Quit&) {
  return {gameHasQuit(), "no quit was requested in this run"};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::NoQuit&) {
  return {!gameHasQuit(), "the game has quit"};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Enabled& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  const ComponentTarget target = findComponent(*world, e.object, e.className);
  if (!target.error.empty()) return {false, target.error};
  return {target.component->enabled() == e.enabled, "saw " + boolText(target.component->enabled())};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Pose& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  const ObjectTarget target = findObject(*world, e.object, Scope::IncludingInactive);
  if (!target.error.empty()) return {false, target.error};
  const PoseReading seen = readPose(target.object->transform(), e.aspect);
  // A NaN coordinate is off by NaN, which no tolerance takes.
  bool held = true;
  double worst = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double off = seen.difference(seen.value[axis], e.value[axis]);
    // Each axis is judged alone, not the straight-line distance: with a tolerance of 0.5, being
    // 0.5 off on all three axes still holds. Writing this as off > e.within would let NaN pass.
    if (!(off <= e.within)) held = false;
    // Once worst is NaN it stays so, because no later distance compares greater; the message then
    // shows that instead of a harmless number from another axis.
    if (std::isnan(off) || off > worst) worst = off;
  }
  if (held) return {true, {}};
  return {false, "saw " + vectorText(seen.value) + ", " + distanceText(worst) + seen.unit +
                     " off on the farthest axis"};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Parent& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  const ObjectTarget target = findObject(*world, e.object, Scope::IncludingInactive);
  if (!target.error.empty()) return {false, target.error};
  const GameObject* parent = target.object->parent();
  const std::string seen = parent ? "saw " + inQuotes(parent->name()) : "saw none (a root object)";
  // An expectation without a parent's name asks for a root object. With a name, only the direct
  // parent counts, not one higher up.
  if (!e.parent) return {parent == nullptr, seen};
  return {parent && parent->name() == *e.parent, seen};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Exists& e) {
  const World* world = app_.world();
  if (!world) return {false, kNoRun};
  const ObjectTarget target = findObject(*world, e.object, Scope::IncludingInactive);
  // Not finding the object is an answer here, not an error. Any other lookup error fails the check
  // whichever way the expectation is put, since it leaves open whether the object exists.
  if (!target.error.empty() && !target.notThere) return {false, target.error};
  const bool exists = target.object != nullptr;
  if (!exists) return {!e.exists, "saw false (" + target.error + ")"};
  const bool active = target.object->activeInHierarchy();
  // An inactive object exists as well; its state is only mentioned in the message.
  return {e.exists, std::string("saw true (") + (active ? "active" : "inactive") + ")"};
}

ScenarioRunner::Check ScenarioRunner::check(const expect::Custom& e) {
  return e.expectation->check(context_);
}

}  // namespace cc
