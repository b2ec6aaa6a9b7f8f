/*
 * Turns script words into typed values, compares written words with values seen in the game, and
 * words both for messages. valueFromWord() switches on the wanted type's kind and valueMatches()
 * on the seen value's kind, but both rest on the same small parsers, so a change to one parser
 * shifts both reading and comparing. Lists recurse through listFromWord(), listMatches() and
 * describeValue(), with itemType() supplying the type of the items. The parsers report failure as
 * std::nullopt, and the error text is put together further up, where the wanted type is known.
 * Nothing is remembered between calls.
 */
#include "app/headless/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/headless/ScriptParser.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cc {

namespace {

// The texts are worded to follow "expected " in a message, article included. The switch has no
// default, so a compiler can warn when a new kind is left out.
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

// Worded to follow "a list of ", so these are bare plurals without an article.
const char* pluralKindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Bool:
      return "trues and falses";
    case Value::Kind::Int:
      return "whole numbers";
    case Value::Kind::Float:
      return "numbers";
    case Value::Kind::String:
      return "strings";
    case Value::Kind::Vec3:
      return "vectors";
    case Value::Kind::Object:
      return "objects' names";
    case Value::Kind::List:
      return "lists";
    case Value::Kind::None:
      break;
  }
  return "values";
}

// An enumeration may be known by pointer yet have no values listed; messages then fall back to the
// plain kind, as there are no names to offer.
bool hasNames(const EnumInfo* enumeration) {
  return enumeration && !enumeration->values.empty();
}

// The type of a list's items.
ValueType itemType(const ValueType& list) {
  // The enumeration is handed on to the items, so that a list of enumeration values can be written
  // and shown by name. The item type's own element is None, since a list type records just one
  // level of element.
  return {list.element, Value::Kind::None, list.enumeration};
}

// Quotes make a word a string, so "true" in quotes is not a boolean.
std::optional<bool> parseBool(const Word& word) {
  if (word.quoted) return std::nullopt;
  if (word.text == "true") return true;
  if (word.text == "false") return false;
  return std::nullopt;
}

// "(1, 2.5, -3)", "(1,2.5,-3)" or "1,2.5,-3".
std::optional<glm::vec3> parseVec3(std::string_view text) {
  // The brackets go only as a pair: "(1,2,3" keeps its bracket and then fails as a number.
  if (text.starts_with('(') && text.ends_with(')')) text = text.substr(1, text.size() - 2);
  glm::vec3 result{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    const size_t comma = text.find(',');
    // The first two numbers must be followed by a comma and the third must not be, so "1,2" fails
    // at the second number and "1,2,3,4" at the third.
    if ((axis < 2) == (comma == std::string_view::npos)) return std::nullopt;
    std::string_view part = text.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // parseNumber() is used here, not parseValueNumber(), so a vector's parts can't be inf or
    // -inf.
    const auto number = parseNumber(part);
    if (!number) return std::nullopt;
    result[axis] = static_cast<float>(*number);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return result;
}

// The equality test comes first for the infinities: inf - inf is NaN, which would fail the
// tolerance test although both sides are the same.
bool near(double a, double b) {
  return a == b || std::fabs(a - b) <= kNumberTolerance;
}

// A number as a script writes a value: also inf and -inf.
std::optional<double> parseValueNumber(std::string_view text) {
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  return parseNumber(text);
}

// Names are tried before numbers, and the number need not belong to a listed name. A quoted word
// is neither.
std::optional<Value> enumFromWord(const EnumInfo& enumeration, const Word& word) {
  if (word.quoted) return std::nullopt;
  if (const auto value = enumeration.valueOf(word.text)) return Value::of(*value);
  if (const auto number = parseInt(word.text)) return Value::of(*number);
  return std::nullopt;
}

// Stops at the first item that doesn't fit and names its place counted from 1: for a list of whole
// numbers, [1, x, 3] gives: item 2: expected a whole number, got "x". An empty list is accepted
// and gives an empty value.
std::optional<Value> listFromWord(const ValueType& type, const Word& word, const World* world,
                                  std::string& error) {
  if (!word.isList) {
    error = "expected " + describeType(type) + " written [a, b, ...], got " +
            (word.quoted ? inQuotes(word.text) : word.text);
    return std::nullopt;
  }
  // An element of None means the item type isn't known, and a nested list would need an element
  // type that ValueType has no room for.
  if (type.element == Value::Kind::None || type.element == Value::Kind::List) {
    error = "a script can't write the items of this list";
    return std::nullopt;
  }
  std::vector<Value> items;
  for (size_t i = 0; i < word.items.size(); ++i) {
    std::string itemError;
    auto item = valueFromWord(itemType(type), word.items[i], world, itemError);
    if (!item) {
      error = "item " + std::to_string(i + 1) + ": " + itemError;
      return std::nullopt;
    }
    items.push_back(std::move(*item));
  }
  return Value::ofList(std::move(items));
}

// Items are compared in order and the lengths must agree, so [1, 2] matches neither [2, 1] nor [1,
// 2, 3]. Without a type the items are still compared by their own kinds, but enumeration names
// aren't understood.
bool listMatches(const Value& seen, const Word& expected, const ValueType* type) {
  // A quoted list is compared as text, as the list reads in a dump.
  if (!expected.isList) return seen.toString() == expected.text;
  if (seen.list.size() != expected.items.size()) return false;
  const ValueType items = type ? itemType(*type) : ValueType{};
  for (size_t i = 0; i < seen.list.size(); ++i) {
    if (!valueMatches(seen.list[i], expected.items[i], type ? &items : nullptr)) return false;
  }
  return true;
}

}  // namespace

// An enumeration is spelled out with its names so that the message shows what may be written; a
// list of them gives just the enumeration's name to stay short.
std::string describeType(const ValueType& type) {
  if (type.kind == Value::Kind::Int && hasNames(type.enumeration)) {
    return "a " + type.enumeration->name + " (" + type.enumeration->listOfNames() + ")";
  }
  if (type.kind == Value::Kind::List && type.element != Value::Kind::None) {
    if (hasNames(type.enumeration)) return "a list of " + type.enumeration->name + " names";
    return std::string("a list of ") + pluralKindName(type.element);
  }
  return kindName(type.kind);
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end is checked to refuse "2.5x".
  // It also reads "inf" and "nan", which the finite check turns away; callers that want infinities
  // go through parseValueNumber().
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The whole text must be digits with an optional minus: "2.5" stops at the dot and is refused, and
// so is 3000000000, which doesn't fit a 32-bit int.
std::optional<int> parseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Value> valueFromWord(const ValueType& type, const Word& word, const World* world,
                                   std::string& error) {
  // Lists leave first, so that below this point a list word is an error whatever the type.
  if (type.kind == Value::Kind::List) return listFromWord(type, word, world, error);
  if (word.isList) {
    error = "expected " + describeType(type) + ", got the list " + word.text;
    return std::nullopt;
  }
  std::optional<Value> value;
  switch (type.kind) {
    case Value::Kind::Bool:
      if (const auto flag = parseBool(word)) value = Value::of(*flag);
      break;
    case Value::Kind::Int:
      // With an enumeration the word goes to enumFromWord(), which refuses quotes; a plain whole
      // number is read from the text whether it is quoted or not.
      if (type.enumeration) {
        value = enumFromWord(*type.enumeration, word);
      } else if (const auto number = parseInt(word.text)) {
        value = Value::of(*number);
      }
      break;
    case Value::Kind::Float:
      if (const auto number = parseValueNumber(word.text)) value = Value::of(*number);
      break;
    case Value::Kind::String:
      value = Value::of(word.text);
      break;
    case Value::Kind::Vec3:
      // Quotes aren't checked, because a vector with spaces after its commas has to be quoted to
      // stay one word.
      if (const auto vector = parseVec3(word.text)) value = Value::of(*vector);
      break;
    case Value::Kind::Object:
      // Bare null is no object, while "null" in quotes is looked up as an object's name. Without a
      // world no name can be found, so null is then the one object value that can be written.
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
      error = std::string("a script can't write ") + kindName(type.kind);
      return std::nullopt;
  }
  // Reached with an empty value when a parser above refused the word; the object and None cases
  // have set their own message and returned.
  if (!value) error = "expected " + describeType(type) + ", got " + inQuotes(word.text);
  return value;
}

bool valueMatches(const Value& seen, const Word& expected, const ValueType* type) {
  // A list word can match only a list. The reverse is left to listMatches(), where a seen list may
  // be compared with a quoted text.
  if (seen.kind != Value::Kind::List && expected.isList) return false;
  switch (seen.kind) {
    case Value::Kind::Bool: {
      const auto flag = parseBool(expected);
      return flag && *flag == seen.boolValue;
    }
    case Value::Kind::Int:
      // A known name settles the comparison at once. A word that isn't a name falls through to the
      // number comparison, so an enumeration value can be expected as its number too.
      if (type && type->enumeration && !expected.quoted) {
        if (const auto named = type->enumeration->valueOf(expected.text)) {
          return *named == seen.intValue;
        }
      }
      [[fallthrough]];
    case Value::Kind::Float: {
      // Whole numbers share this case, so 3.0 matches a seen 3 here although valueFromWord() would
      // refuse it for a whole-number field.
      const auto number = parseValueNumber(expected.text);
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
      // A missing object matches no name, not even an empty one.
      return object && object->name() == expected.text;
    }
    case Value::Kind::List:
      return listMatches(seen, expected, type);
    case Value::Kind::None:
      return !expected.quoted && expected.text == "none";
  }
  return false;
}

// A number without a name in the enumeration falls through to Value::toString. List items are
// described by the same rules, so strings inside a list come out quoted, as in ["a", "b"].
std::string describeValue(const Value& value, const ValueType* type) {
  if (value.kind == Value::Kind::String) return inQuotes(value.stringValue);
  if (value.kind == Value::Kind::Int && type && type->enumeration) {
    if (const std::string* name = type->enumeration->nameOf(value.intValue)) return *name;
  }
  if (value.kind == Value::Kind::List) {
    const ValueType items = type ? itemType(*type) : ValueType{};
    std::string text = "[";
    for (size_t i = 0; i < value.list.size(); ++i) {
      text += (i ? ", " : "") + describeValue(value.list[i], type ? &items : nullptr);
    }
    return text + "]";
  }
  return value.toString();
}

}  // namespace cc
