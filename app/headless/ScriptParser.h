#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/Script.h"

namespace cc {

// Scenario script syntax: one command a line; blank lines are fine. Words are
// separated by spaces or tabs. A word is either bare (launch, Menu,
// GameManager.speed, 2.5) or a "double-quoted string" in which \" stands for
// a quote and \\ for a backslash; a quoted string must stand on its own (no
// word glued to either side). Outside quotes, # starts a comment that runs to
// the end of the line.
//
// Bad lines don't stop the parse: every one is reported with its line number,
// so a script can be fixed in one go.

// Splits one line into words; std::nullopt and `error` set for a bad line.
std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& error);

Script parseScript(std::string_view text, std::string file);

// Reads and parses a script file; std::nullopt (and `error` set) when the
// file can't be read.
std::optional<Script> loadScript(const std::filesystem::path& path, std::string& error);

// A string as a script would write it: in quotes, with " and \ escaped.
std::string inQuotes(std::string_view text);

}  // namespace cc
