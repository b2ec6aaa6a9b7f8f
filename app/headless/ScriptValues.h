#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/headless/Script.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Value.h"

namespace cc {

class World;

// How scenario scripts write values and compare them with what the game
// holds: numbers within kNumberTolerance (inf and -inf for the infinities),
// booleans as true or false, strings exactly, vectors as (x,y,z) or x,y,z,
// objects by name or null, enumerations by name or number, lists as
// [item, item] item by item.
inline constexpr double kNumberTolerance = 1e-4;

std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// The value a script word stands for, for a field or argument of the given
// type; objects are looked up by name in `world` (active or not). std::nullopt
// with `error` set when the word doesn't fit.
std::optional<Value> valueFromWord(const ValueType& type, const Word& word, const World* world,
                                   std::string& error);

// The type, when known, names an enumeration's values.
bool valueMatches(const Value& seen, const Word& expected, const ValueType* type = nullptr);

// For messages and dumps: strings quoted as a script writes them, enumeration
// values by name when the type is known, everything else as Value::toString.
std::string describeValue(const Value& value, const ValueType* type = nullptr);

// "a whole number", "a PageType", "a list of whole numbers": what a script
// must write for the type.
std::string describeType(const ValueType& type);

}  // namespace cc
