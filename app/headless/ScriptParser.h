#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/Script.h"

namespace cc {

// Scenario script syntax: one command a line; blank lines are fine. Words are
// separated by spaces or tabs. A word is bare (launch, Menu,
// GameManager.speed, 2.5), a "double-quoted string" in which \" stands for
// a quote and \\ for a backslash, or a [list, of, items] (bare words, quoted
// strings or lists, separated by commas; spaces around them don't matter). A
// quoted string stands on its own, except that a quoted object name may have
// /Class or /Class.member glued to its end ("Main Camera"/SmoothFollow).
// Outside quotes, # starts a comment that runs to the end of the line.
//
// Bad lines don't stop the parse: every one is reported with its line number,
// so a script can be fixed in one go.

// Splits one line into words; std::nullopt and `error` set for a bad line.
std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& error);

class ScriptLanguage;

// Against the standard language (ScriptLanguage::standard()), or another.
Script parseScript(std::string_view text, std::string file);
Script parseScript(std::string_view text, std::string file, const ScriptLanguage& language);

// Reads and parses a script file; std::nullopt (and `error` set) when the
// file can't be read.
std::optional<Script> loadScript(const std::filesystem::path& path, std::string& error);

// A string as a script would write it: in quotes, with " and \ escaped.
std::string inQuotes(std::string_view text);

}  // namespace cc
