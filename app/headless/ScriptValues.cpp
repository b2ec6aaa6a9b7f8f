#include "app/headless/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/headless/ScriptParser.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cc {

namespace {

const char* kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::None:
      return "nothing";
    case Value::Kind::Bool:
      return "true or false";
    case Value::Kind::Int:
      return "a whole number";
    case Value::Kind::Float:
      return "a number";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Vec3:
      return "a vector (x,y,z)";
    case Value::Kind::Object:
      return "an object's name or null";
    case Value::Kind::List:
      return "a list";
  }
  return "a value";
}

std::optional<bool> parseBool(const Word& word) {
  if (word.quoted) return std::nullopt;
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  return std::nullopt;
}

// "(1, 2.5, -3)", "(1,2.5,-3)" or "1,2.5,-3".
std::optional<glm::vec3> parseVec3(std::string_view text) {
  if (text.starts_with('(') && text.ends_with(')')) text = text.substr(1, text.size() - 2);
  glm::vec3 result{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    const size_t comma = text.find(',');
    if ((axis < 2) == (comma == std::string_view::npos)) return std::nullopt;
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    const auto number = parseNumber(part);
    if (!number) return std::nullopt;
    result[axis] = static_cast<float>(*number);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return result;
}

bool near(double a, double b) {
  return std::fabs(a - b) <= kNumberTolerance;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> parseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Value> valueFromWord(Value::Kind kind, const Word& word, const World* world,
                                   std::string& error) {
  std::optional<Value> value;
  switch (kind) {
    case Value::Kind::Bool:
      if (const auto flag = parseBool(word)) value = Value::of(*flag);
      break;
    case Value::Kind::Int:
      if (const auto number = parseInt(word.text)) value = Value::of(*number);
      break;
    case Value::Kind::Float:
      if (const auto number = parseNumber(word.text)) value = Value::of(*number);
      break;
    case Value::Kind::String:
      value = Value::of(word.text);
      break;
    case Value::Kind::Vec3:
      if (const auto vector = parseVec3(word.text)) value = Value::of(*vector);
      break;
    case Value::Kind::Object:
      if (!word.quoted && word.text == "null") {
        value = Value::none();
      } else if (const GameObject* object =
                     world ? world->findIncludingInactive(word.text) : nullptr) {
        value = Value::ofObject(object);
      } else {
        error = "no object named '" + word.text + "'";
        return std::nullopt;
      }
      break;
    case Value::Kind::None:
    case Value::Kind::List:
      error = std::string("a script can't write ") + kindName(kind);
      return std::nullopt;
  }
  if (!value) error = std::string("expected ") + kindName(kind) + ", got " + inQuotes(word.text);
  return value;
}

bool valueMatches(const Value& seen, const Word& expected) {
  switch (seen.kind) {
    case Value::Kind::Bool: {
      const auto flag = parseBool(expected);
      return flag && *flag == seen.boolValue;
    }
    case Value::Kind::Int:
    case Value::Kind::Float: {
      const auto number = parseNumber(expected.text);
      return number && near(*number, *seen.asNumber());
    }
    case Value::Kind::String:
      return seen.stringValue == expected.text;
    case Value::Kind::Vec3: {
      const auto vector = parseVec3(expected.text);
      return vector && near(vector->x, seen.vec3Value.x) && near(vector->y, seen.vec3Value.y) &&
             near(vector->z, seen.vec3Value.z);
    }
    case Value::Kind::Object: {
      const GameObject* object = seen.objectOrNull();
      if (!expected.quoted && expected.text == "null") return object == nullptr;
      return object && object->name() == expected.text;
    }
    case Value::Kind::List:
      return seen.toString() == expected.text;
    case Value::Kind::None:
      return !expected.quoted && expected.text == "none";
  }
  return false;
}

std::string describeValue(const Value& value) {
  if (value.kind == Value::Kind::String) return inQuotes(value.stringValue);
  return value.toString();
}

}  // namespace cc
