#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// The value encodings of the remote configuration documents.

// A decimal 32-bit signed integer: an optional sign and digits, with white
// space around allowed ("90", "-1", " 42 "). Nothing else, and nothing out
// of range.
std::optional<int> parseConfigInteger(std::string_view text);

// A decimal number of seconds with an optional fraction ("1.5", "0", ".5",
// "-2", "1e-1"), as a float. Not "inf" or "nan", and nothing that is
// infinite as a float.
std::optional<float> parseConfigNumber(std::string_view text);

// Integers joined by "_" ("2_5_9"), appended to `into` in order. Stops at
// the first piece that is not an integer and returns it; the pieces before
// it stay appended. nullopt when every piece was appended. An empty text is
// one empty piece, and so not a list.
std::optional<std::string> appendConfigList(std::string_view text, std::vector<int>& into);

}  // namespace cc
