#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// The game's log: information and error lines, kept in order so that tests and
// scenarios can look for exact lines, and echoed to a sink (the console).
class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };
  using Sink = std::function<void(const Line&)>;

  void info(std::string text);
  void error(std::string text);

  const std::vector<Line>& lines() const { return lines_; }
  // The echo target; empty means silent. Tests keep the log silent.
  void setSink(Sink sink) { sink_ = std::move(sink); }

  // Writes "text" to standard output and "ERROR: text" to standard error.
  static Sink consoleSink();

 private:
  void add(Level level, std::string text);

  std::vector<Line> lines_;
  Sink sink_;
};

}  // namespace cc
