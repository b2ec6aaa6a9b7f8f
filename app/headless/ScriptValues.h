#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/headless/Script.h"
#include "platform/core/Value.h"

namespace cc {

class World;

// How scenario scripts write values and compare them with what the game
// holds: numbers within kNumberTolerance, booleans as true or false, strings
// exactly, vectors as (x, y, z) or x,y,z, objects by name or null.
inline constexpr double kNumberTolerance = 1e-4;

std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// The value a script word stands for, for a field or argument of the given
// kind; objects are looked up by name in `world` (active or not). std::nullopt
// with `error` set when the word doesn't fit.
std::optional<Value> valueFromWord(Value::Kind kind, const Word& word, const World* world,
                                   std::string& error);

bool valueMatches(const Value& seen, const Word& expected);

// For messages and dumps: strings quoted as a script writes them, everything
// else as Value::toString.
std::string describeValue(const Value& value);

}  // namespace cc
