/*
 * Stores each line in order, then echoes it to the sink if one is set.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace cc {

void Log::info(std::string text) {
  add(Level::Info, std::move(text));
}

void Log::error(std::string text) {
  add(Level::Error, std::move(text));
}

void Log::add(Level level, std::string text) {
  lines_.push_back({level, std::move(text)});
  // Calling an empty std::function would throw, so a silent log skips the echo.
  if (sink_) sink_(lines_.back());
}

Log::Sink Log::consoleSink() {
  return [](const Line& line) {
    if (line.level == Level::Error) {
      std::fprintf(stderr, "ERROR: %s\n", line.text.c_str());
    } else {
      std::fprintf(stdout, "%s\n", line.text.c_str());
    }
  };
}

}  // namespace cc
