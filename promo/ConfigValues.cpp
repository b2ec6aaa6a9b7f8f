/*
 * Turns text into integers, floats and integer lists, and reports bad input through optionals
 * instead of exceptions. Both number parsers trim white space, drop a leading plus, and accept the
 * result of from_chars only if it used up the whole text, so "12abc" is refused and not read as
 * 12. The list parser hands each piece to the integer parser.
 */
#include "promo/ConfigValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cc {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// from_chars takes a minus but no plus.
std::string_view withoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
  // -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// Digits with at most one point, at least one digit, then an optional
// exponent: what from_chars would also take as hex or "inf" is refused here.
bool looksDecimal(std::string_view text) {
  size_t at = text.empty() || text.front() != '-' ? 0 : 1;
  size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (isDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Refuses "", "-", "." and "e5".
  if (digits == 0) return false;
  if (at == text.size()) return true;
  if (text[at] != 'e' && text[at] != 'E') return false;
  ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  // "1e" and "1e+" end here, with no exponent digits.
  if (at == text.size()) return false;
  for (; at < text.size(); ++at) {
    if (!isDigit(text[at])) return false;
  }
  return true;
}

}  // namespace

std::optional<int> parseConfigInteger(std::string_view text) {
  const std::string_view number = withoutPlus(trimmed(text));
  if (number.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

std::optional<float> parseConfigNumber(std::string_view text) {
  const std::string_view number = withoutPlus(trimmed(text));
  if (!looksDecimal(number)) return std::nullopt;
  // Read as a double so that a value too large for a float is seen before the narrowing: "1e39"
  // fits a double but is above the float maximum of about 3.4e38.
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

std::optional<std::string> appendConfigList(std::string_view text, std::vector<int>& into) {
  while (true) {
    const size_t cut = text.find('_');
    // Without a further "_" the piece is all that remains. "2__5" appends 2 and then returns an
    // empty string, which is still a value and so differs from the nullopt of success.
    const std::string_view piece = text.substr(0, cut);
    const std::optional<int> value = parseConfigInteger(piece);
    if (!value) return std::string(piece);
    into.push_back(*value);
    if (cut == std::string_view::npos) return std::nullopt;
    text.remove_prefix(cut + 1);
  }
}

}  // namespace cc
