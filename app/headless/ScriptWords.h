#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless/Script.h"

namespace cc {

class ScriptLanguage;

// A line that can't be understood. Thrown by ScriptWords and by command
// parsers; the parser reports it with the line's number and goes on.
struct BadLine {
  std::string message;
};

[[noreturn]] void failLine(std::string message);

// The words of one script line, taken from the front by a command's parser,
// with the checks every command needs. Each reader names what it reads
// ("the number of seconds") so that a bad line says what was wanted.
class ScriptWords {
 public:
  ScriptWords(std::vector<Word> words, const ScriptLanguage& language)
      : words_(std::move(words)), language_(&language) {}

  bool atEnd() const { return next_ >= words_.size(); }
  size_t remaining() const { return words_.size() - next_; }
  // The next word, not taken; null at the end.
  const Word* peek() const { return atEnd() ? nullptr : &words_[next_]; }

  // A plain word, bare or quoted (no list, nothing glued to a quote).
  const Word& any(std::string_view what);
  // A value for a field or argument: a plain word or a [list].
  const Word& value(std::string_view what);
  std::string bare(std::string_view what);
  std::string text(std::string_view what);
  void keyword(std::string_view expected);
  double number(std::string_view what);
  // A span of game time: at most a day, which no scenario needs to reach.
  double seconds(std::string_view what);
  int64_t integer(std::string_view what, int64_t min, int64_t max);
  bool boolean(std::string_view what);
  // Three numbers: X Y Z.
  std::array<double, 3> vector3(std::string_view what);
  ObjectName object();
  // OBJECT/Class: a component of the object, by class.
  std::pair<ObjectName, std::string> objectAndClass(std::string_view what);
  // [OBJECT/]Class.name: a field or operation, of the object's component of
  // that class or of the first component of the class in the run.
  std::pair<std::optional<ObjectName>, Member> member(std::string_view what);
  // The rest of the line as an expectation of the script language.
  Expectation expectation();
  // Consumes the next word when it is the bare keyword; true if it was.
  bool skipKeyword(std::string_view keyword);
  void end();

  // The next `count` words, as a line of their own.
  ScriptWords take(size_t count);

  static Member splitMember(const std::string& text, std::string_view what);

 private:
  // The next word, whatever it is.
  const Word& next(std::string_view what);
  const Word& plain(const Word& word, std::string_view what) const;

  std::vector<Word> words_;
  size_t next_ = 0;
  const ScriptLanguage* language_;
};

}  // namespace cc
