/*
 * Reads one script line from front to back for the command parsers. The readers build on each
 * other: next() takes a word and moves next_, any() also refuses lists and glued suffixes, bare()
 * also refuses quotes, and the keyword, number and boolean readers check the text that bare()
 * returns. objectAndClass() and member() start from next() itself, because they need the suffix
 * that any() would refuse. A mismatch goes to failLine(), which throws, so a reader that returns
 * has found a word that fits. A parser calls end() last, or leftover words would go unnoticed.
 */
#include "app/headless/ScriptWords.h"

#include <charconv>

#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptValues.h"

namespace cc {

namespace {

// Inclusive upper limit in seconds: 24 * 60 * 60.
constexpr double kMaxScriptSeconds = 86400.0;

// The whole word must be used up, so "12s" and "1.5" are refused, as is a number too big for 64
// bits.
std::optional<int64_t> toInteger(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Builds the object's word anew without the /Class part, but keeps whether it was quoted.
ObjectName objectNamed(std::string name, bool quoted) {
  ObjectName object;
  object.word.text = std::move(name);
  object.word.quoted = quoted;
  return object;
}

// As the word was written, for messages.
std::string written(const Word& word) {
  // A list's text already holds the list as a message shows it, so it isn't quoted again.
  if (word.isList) return word.text;
  return (word.quoted ? inQuotes(word.text) : word.text) + word.suffix;
}

}  // namespace

// Declared [[noreturn]], which the readers rely on: they use an optional's value straight after
// the check, and boolean() ends with this call instead of a return.
void failLine(std::string message) {
  throw BadLine{std::move(message)};
}

const Word& ScriptWords::plain(const Word& word, std::string_view what) const {
  if (word.isList) failLine(std::string(what) + " can't be a list, got " + word.text);
  if (!word.suffix.empty()) {
    failLine(std::string(what) + " can't be " + written(word) +
             " ('/' may follow a quoted name only where OBJECT/Class is expected)");
  }
  return word;
}

// The reference points into words_, so it holds for as long as this reader does. Running out of
// words is reported with what was wanted, as in "missing the object".
const Word& ScriptWords::next(std::string_view what) {
  if (atEnd()) failLine("missing " + std::string(what));
  return words_[next_++];
}

const Word& ScriptWords::value(std::string_view what) {
  const Word& word = next(what);
  // Lists are let through, and plain() is called just for its message: with a suffix present it
  // can't return.
  if (!word.suffix.empty()) plain(word, what);
  return word;
}

const Word& ScriptWords::any(std::string_view what) {
  return plain(next(what), what);
}

std::string ScriptWords::bare(std::string_view what) {
  const Word& word = any(what);
  if (word.quoted) failLine(std::string(what) + " must not be quoted, got " + inQuotes(word.text));
  return word.text;
}

std::string ScriptWords::text(std::string_view what) {
  return any(what).text;
}

void ScriptWords::keyword(std::string_view expected) {
  // The expected word in quotes serves as the description, so a line that ends too early says
  // "missing 'consented'".
  const std::string word = bare("'" + std::string(expected) + "'");
  if (word != expected) failLine("expected '" + std::string(expected) + "', got '" + word + "'");
}

double ScriptWords::number(std::string_view what) {
  const std::string word = bare(what);
  const auto value = parseNumber(word);
  if (!value) failLine(std::string(what) + " must be a number, got '" + word + "'");
  return *value;
}

double ScriptWords::seconds(std::string_view what) {
  const double value = number(what);
  // parseNumber() has already refused inf and nan, so these two comparisons cover all that can
  // arrive.
  if (value < 0.0 || value > kMaxScriptSeconds) {
    failLine(std::string(what) + " must be from 0 to " +
             std::to_string(static_cast<int>(kMaxScriptSeconds)) + ", got " +
             words_[next_ - 1].text);
  }
  return value;
}

int64_t ScriptWords::integer(std::string_view what, int64_t min, int64_t max) {
  const std::string word = bare(what);
  const auto value = toInteger(word);
  // A word that isn't a whole number and one out of range get the same message, as it states both
  // demands.
  if (!value || *value < min || *value > max) {
    failLine(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", got '" + word + "'");
  }
  return *value;
}

bool ScriptWords::boolean(std::string_view what) {
  const std::string word = bare(what);
  if (word == "true") return true;
  if (word == "false") return false;
  failLine(std::string(what) + " must be true or false, got '" + word + "'");
}

std::array<double, 3> ScriptWords::vector3(std::string_view what) {
  // Checked before anything is taken, so a line with two numbers left is told that three are
  // needed instead of that Z is missing.
  if (remaining() < 3) failLine(std::string(what) + " needs three numbers: X Y Z");
  std::array<double, 3> value{};
  const char* axes[] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    value[axis] = number(std::string(what) + "'s " + axes[axis]);
  }
  return value;
}

ObjectName ScriptWords::object() {
  const Word& word = any("the object");
  if (word.text.empty()) failLine("the object's name is empty");
  return {word};
}

// A quoted name carries its class in the suffix: "Main Camera"/SmoothFollow has the text Main
// Camera and the suffix /SmoothFollow. A bare word is split at its last slash, so UI/Menu/Button
// is the class Button on the object UI/Menu.
std::pair<ObjectName, std::string> ScriptWords::objectAndClass(std::string_view what) {
  const std::string format = std::string(what) + " must be written OBJECT/Class, got ";
  const Word& word = next(what);
  if (word.isList) failLine(format + word.text);
  std::string object = word.text;
  std::string className;
  if (word.quoted) {
    if (word.suffix.empty()) failLine(format + written(word));
    // Drops the slash that the suffix begins with.
    className = word.suffix.substr(1);
  } else {
    const size_t slash = word.text.rfind('/');
    if (slash == std::string::npos) failLine(format + "'" + word.text + "'");
    object = word.text.substr(0, slash);
    className = word.text.substr(slash + 1);
  }
  if (object.empty()) failLine("the object before '/' is missing in '" + written(word) + "'");
  if (className.empty()) failLine("the class after '/' is missing in '" + written(word) + "'");
  return {objectNamed(object, word.quoted), className};
}

// The object is split off before the dot is looked for, so a dot in an object's name does no harm:
// Door.2/Mover.speed gives Door.2, Mover and speed. Without a slash the object stays std::nullopt
// and the whole word is Class.name.
std::pair<std::optional<ObjectName>, Member> ScriptWords::member(std::string_view what) {
  const Word& word = next(what);
  if (word.isList) failLine(std::string(what) + " must be written Class.name, got " + word.text);
  if (word.quoted) {
    if (word.suffix.empty()) {
      failLine(std::string(what) + " must be written Class.name or OBJECT/Class.name, got " +
               written(word));
    }
    if (word.text.empty()) failLine("the object's name is empty");
    return {objectNamed(word.text, true), splitMember(word.suffix.substr(1), what)};
  }
  const size_t slash = word.text.rfind('/');
  if (slash == std::string::npos) return {std::nullopt, splitMember(word.text, what)};
  if (slash == 0) failLine("the object before '/' is missing in '" + word.text + "'");
  return {objectNamed(word.text.substr(0, slash), false),
          splitMember(word.text.substr(slash + 1), what)};
}

Expectation ScriptWords::expectation() {
  // Passes this same reader on, so the words the expectation takes are gone from here as well.
  return language_->parseExpectation(*this);
}

// For optional words: when the next word is something else, or the same text in quotes, nothing is
// taken and the next reader sees it.
bool ScriptWords::skipKeyword(std::string_view keyword) {
  const Word* word = peek();
  if (!word || word->quoted || word->isList || word->text != keyword) return false;
  ++next_;
  return true;
}

void ScriptWords::end() {
  if (!atEnd()) failLine("unexpected '" + written(words_[next_]) + "' at the end of the line");
}

// Splits at the first dot, so Menu.size.x is the class Menu with the member size.x. Both parts
// must have text: ".x" and "Menu." are refused.
Member ScriptWords::splitMember(const std::string& text, std::string_view what) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    failLine(std::string(what) + " must be written Class.name, got '" + text + "'");
  }
  return {text.substr(0, dot), text.substr(dot + 1)};
}

// The words are copied, so the new reader doesn't depend on this one, and its end() looks at these
// words alone. The caller must keep count within remaining(), as the range is formed from it
// directly.
ScriptWords ScriptWords::take(size_t count) {
  std::vector<Word> taken(words_.begin() + static_cast<std::ptrdiff_t>(next_),
                          words_.begin() + static_cast<std::ptrdiff_t>(next_ + count));
  next_ += count;
  return ScriptWords(std::move(taken), *language_);
}

}  // namespace cc
