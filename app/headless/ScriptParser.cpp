/*
 * Turns the text of a scenario script into commands, each with its line number and source. Every
 * line is first split into words, where quotes, lists and comments are settled, and only then
 * handed to the language table, whose parsers take the words from left to right. Splitting reports
 * trouble through an error string and an npos index, while the parsers throw BadLine; parseScript
 * turns both into entries of the script's error list and goes on with the next line. The runner's
 * own commands and expectations are registered here too, so their parsers sit beside the splitter
 * they rely on.
 */
#include "app/headless/ScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "app/headless/RunDefaults.h"
#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptValues.h"
#include "app/headless/ScriptWords.h"

namespace cc {

namespace {

using ExpectationParser = ScriptLanguage::ExpectationParser;

// Lines are cut at '\n' alone, so the '\r' of a CRLF file must count as space or it would stick to
// the last word.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

struct SplitLine {
  std::vector<Word> words;
  // Where the code ends: the comment's start or the end of the line.
  size_t codeEnd = 0;
  // Empty when the whole line could be split. Otherwise words holds just what came before the bad
  // word, so callers test this first.
  std::string error;
};

// Reads the quoted string that starts at line[at]; returns the index just
// past its closing quote, or npos with `error` set.
size_t readQuoted(std::string_view line, size_t at, std::string& out, std::string& error) {
  for (size_t i = at + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') return i + 1;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end of the line has nothing to escape, so it falls through to the
    // missing-quote error.
    if (i + 1 >= line.size()) break;
    // Stepping over the escaped character here keeps an escaped quote from ending the string:
    // "a\"b" yields a"b.
    const char escaped = line[++i];
    if (escaped != '"' && escaped != '\\') {
      error = std::string("unknown escape \\") + escaped +
              " in a quoted string (only \\\" and \\\\ are escapes)";
      return std::string_view::npos;
    }
    out += escaped;
  }
  error = "the quoted string has no closing quote";
  return std::string_view::npos;
}

// A # ends a word even without a space before it: tap Play#1 reads as tap and Play, the rest being
// a comment. A name containing # has to be quoted.
bool endsWord(char c) {
  return isSpace(c) || c == '#';
}

// Declared ahead because lists nest: readList calls readListItem, which calls readList again for
// an inner bracket.
size_t readList(std::string_view line, size_t at, Word& list, std::string& error);

// One item of a list: a quoted string, a list, or bare text up to a comma or
// the closing bracket. Returns the index past it, or npos with `error` set.
size_t readListItem(std::string_view line, size_t at, Word& item, std::string& error) {
  if (line[at] == '"') {
    item.quoted = true;
    return readQuoted(line, at, item.text, error);
  }
  if (line[at] == '[') return readList(line, at, item, error);
  size_t i = at;
  // A quote or opening bracket also stops a bare item. In [a"b"] the item is a, and readList then
  // finds a quote where it wants a comma and reports that.
  while (i < line.size() && !isSpace(line[i]) && line[i] != ',' && line[i] != ']' &&
         line[i] != '#' && line[i] != '"' && line[i] != '[') {
    item.text += line[i++];
  }
  // Reached when the item starts on a comma, a closing bracket or a #, so both [a,,b] and [a,] are
  // refused.
  if (item.text.empty()) {
    error = "an item of the list is missing";
    return std::string_view::npos;
  }
  return i;
}

size_t skipSpaces(std::string_view line, size_t i) {
  while (i < line.size() && isSpace(line[i])) ++i;
  return i;
}

// Reads the [list, of, items] that starts at line[at]; returns the index just
// past its closing bracket, or npos with `error` set.
size_t readList(std::string_view line, size_t at, Word& list, std::string& error) {
  list.isList = true;
  size_t i = skipSpaces(line, at + 1);
  // An empty list is valid, and has to be caught before the loop, which insists on an item.
  if (i < line.size() && line[i] == ']') {
    list.text = std::string(line.substr(at, i + 1 - at));
    return i + 1;
  }
  while (i < line.size()) {
    Word item;
    // The loop condition guarantees that i is inside the line, which readListItem needs because it
    // looks at line[at] without a check.
    i = readListItem(line, i, item, error);
    // Returns at once so that the item's own error isn't overwritten by the general one below.
    if (i == std::string_view::npos) return i;
    list.items.push_back(std::move(item));
    i = skipSpaces(line, i);
    if (i < line.size() && line[i] == ']') {
      list.text = std::string(line.substr(at, i + 1 - at));
      return i + 1;
    }
    if (i >= line.size() || line[i] != ',') break;
    i = skipSpaces(line, i + 1);
  }
  // Tells a list that ran out from one with a stray character: [a, b ends at the line's end and
  // lacks its bracket, while [a b] stops at b, where a comma should be.
  error = i < line.size() && line[i] != '#' ? "the items of a list are separated by commas"
                                            : "the list has no closing ]";
  return std::string_view::npos;
}

// A quoted string, with what may be glued to it: "/Class.member" after an
// object's name.
size_t readQuotedWord(std::string_view line, size_t at, Word& word, std::string& error) {
  word.quoted = true;
  size_t i = readQuoted(line, at, word.text, error);
  if (i == std::string_view::npos) return i;
  // Only a slash may follow the closing quote directly. "Main Camera"/SmoothFollow.distance gives
  // the text Main Camera and the suffix /SmoothFollow.distance; "Main Camera"x fails below.
  if (i < line.size() && line[i] == '/') {
    while (i < line.size() && !endsWord(line[i])) {
      if (line[i] == '"') {
        error = "only one quoted string may stand in a word";
        return std::string_view::npos;
      }
      word.suffix += line[i++];
    }
  }
  if (i < line.size() && !endsWord(line[i])) {
    error = "a quoted string must be followed by a space";
    return std::string_view::npos;
  }
  return i;
}

// Brackets have no meaning inside a bare word, since a list is recognised only where a word
// begins: a[1] stays one word.
size_t readBareWord(std::string_view line, size_t at, Word& word, std::string& error) {
  size_t i = at;
  while (i < line.size() && !endsWord(line[i])) {
    if (line[i] == '"') {
      error = "a quoted string must be preceded by a space";
      return std::string_view::npos;
    }
    word.text += line[i++];
  }
  return i;
}

// Picks a reader by the first character of each word. Every reader that succeeds moves past at
// least one character, so the loop ends.
SplitLine splitLine(std::string_view line) {
  SplitLine result;
  result.codeEnd = line.size();
  size_t i = 0;
  while (i < line.size()) {
    if (isSpace(line[i])) {
      ++i;
      continue;
    }
    // Only a # outside strings gets here, because readQuoted has already consumed those within
    // quotes.
    if (line[i] == '#') {
      result.codeEnd = i;
      break;
    }
    Word word;
    if (line[i] == '"') {
      i = readQuotedWord(line, i, word, result.error);
    } else if (line[i] == '[') {
      i = readList(line, i, word, result.error);
      // readList can't make this check itself: an inner list may be followed directly by a comma
      // or bracket, an outer one only by a space, a # or the line's end.
      if (i != std::string_view::npos && i < line.size() && !endsWord(line[i])) {
        result.error = "a list must be followed by a space";
        i = std::string_view::npos;
      }
    } else {
      i = readBareWord(line, i, word, result.error);
    }
    if (i == std::string_view::npos) return result;
    result.words.push_back(std::move(word));
  }
  return result;
}

// Returns a view into the caller's text, so it is valid only as long as that text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// ---------------------------------------------------------------- expectations

constexpr double kDefaultDistanceTolerance = 0.001;  // metres, and for scales
constexpr double kDefaultAngleTolerance = 0.01;      // degrees

// [within D]: how far off the value may be; never negative.
double tolerance(ScriptWords& words, double otherwise) {
  if (!words.skipKeyword("within")) return otherwise;
  const double within = words.number("the tolerance");
  if (within < 0.0) failLine("the tolerance must not be negative, got " + formatNumber(within));
  return within;
}

// Makes the parser for position, local-position, rotation and scale. The aspect and tolerance are
// captured by value, as the parser stays in the table long after this call returns.
ExpectationParser poseParser(expect::Pose::Aspect aspect, double defaultTolerance) {
  return [aspect, defaultTolerance](ScriptWords& words) -> Expectation {
    expect::Pose pose;
    pose.aspect = aspect;
    pose.object = words.object();
    pose.value = words.vector3(aspect == expect::Pose::Aspect::Rotation ? "the rotation"
                               : aspect == expect::Pose::Aspect::Scale  ? "the scale"
                                                                        : "the position");
    pose.within = tolerance(words, defaultTolerance);
    return pose;
  };
}

Expectation parseStoreExpectation(ScriptWords& words) {
  std::string key = words.text("the store key");
  const Word value = words.any("the value (or absent)");
  // Only the bare word means that the key must be missing; "absent" in quotes is compared as a
  // stored value.
  if (!value.quoted && value.text == "absent") return expect::StoreAbsent{std::move(key)};
  return expect::StoreValue{std::move(key), value};
}

Expectation parseFieldExpectation(ScriptWords& words) {
  auto [object, field] = words.member("the field");
  expect::Field expectation{std::move(field), {}, std::move(object)};
  expectation.value = words.value("the value");
  return expectation;
}

Expectation parseEnabled(ScriptWords& words) {
  auto [object, className] = words.objectAndClass("the component");
  return expect::Enabled{std::move(object), std::move(className),
                         words.boolean("the enabled flag")};
}

Expectation parseParent(ScriptWords& words) {
  expect::Parent parent{words.object(), std::nullopt};
  const Word& name = words.any("the parent's name (or none)");
  // Bare none leaves the parent unset, which stands for a root object. An object really called
  // none is named by quoting it.
  if (name.quoted || name.text != "none") parent.parent = name.text;
  return parent;
}

// Each parser reads its words in the order the script writes them, so swapping two reads changes
// the syntax. The object is taken into a local before the flag or text that follows it.
void addRunnerExpectations(ScriptLanguage& language) {
  using Aspect = expect::Pose::Aspect;
  language.addExpectation("scene", [](ScriptWords& words) -> Expectation {
    return expect::Scene{words.text("the scene's name")};
  });
  language.addExpectation("log", [](ScriptWords& words) -> Expectation {
    return expect::LogLine{words.text("the log line")};
  });
  language.addExpectation("no-log", [](ScriptWords& words) -> Expectation {
    return expect::NoLogLine{words.text("the log line")};
  });
  language.addExpectation("store", parseStoreExpectation);
  language.addExpectation("active", [](ScriptWords& words) -> Expectation {
    ObjectName object = words.object();
    return expect::Active{std::move(object), words.boolean("the active flag")};
  });
  language.addExpectation("field", parseFieldExpectation);
  language.addExpectation("text", [](ScriptWords& words) -> Expectation {
    ObjectName label = words.object();
    return expect::Text{std::move(label), words.text("the text")};
  });
  language.addExpectation("timescale", [](ScriptWords& words) -> Expectation {
    return expect::TimeScale{words.number("the time scale")};
  });
  language.addExpectation("playing", [](ScriptWords& words) -> Expectation {
    ObjectName object = words.object();
    return expect::Playing{std::move(object), words.boolean("the playing flag")};
  });
  language.addExpectation(
      "url", [](ScriptWords& words) -> Expectation { return expect::Url{words.text("the link")}; });
  language.addExpectation("quit", [](ScriptWords&) -> Expectation { return expect::Quit{}; });
  language.addExpectation("no-quit", [](ScriptWords&) -> Expectation { return expect::NoQuit{}; });
  language.addExpectation("enabled", parseEnabled);
  language.addExpectation("position", poseParser(Aspect::Position, kDefaultDistanceTolerance));
  language.addExpectation("local-position",
                          poseParser(Aspect::LocalPosition, kDefaultDistanceTolerance));
  language.addExpectation("rotation", poseParser(Aspect::Rotation, kDefaultAngleTolerance));
  language.addExpectation("scale", poseParser(Aspect::Scale, kDefaultDistanceTolerance));
  language.addExpectation("parent", parseParent);
  language.addExpectation("exists", [](ScriptWords& words) -> Expectation {
    ObjectName object = words.object();
    return expect::Exists{std::move(object), words.boolean("the exists flag")};
  });
}

// ---------------------------------------------------------------- commands

Action parseStore(ScriptWords& words) {
  const std::string what = words.bare("clear or set");
  if (what == "clear") return step::StoreClear{};
  if (what != "set") failLine("store takes clear or set, got '" + what + "'");
  std::string key = words.text("the store key");
  const std::string type = words.bare("the type (int or string)");
  if (type == "int") {
    // The limits given are those of int32_t, so a value within them survives the cast unchanged.
    return step::StoreSetInt{std::move(key), static_cast<int32_t>(words.integer(
                                                 "the value", std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()))};
  }
  if (type == "string") return step::StoreSetString{std::move(key), words.text("the value")};
  // failLine throws, so no return is needed after it.
  failLine("the type must be int or string, got '" + type + "'");
}

Action parseNetwork(ScriptWords& words) {
  const std::string kind = words.bare("none, carrier or lan");
  step::Network network;
  if (kind == "none") {
    network.reachability = Reachability::NotReachable;
  } else if (kind == "carrier") {
    network.reachability = Reachability::ViaCarrierData;
  } else if (kind == "lan") {
    network.reachability = Reachability::ViaLocalNetwork;
  } else {
    failLine("network must be none, carrier or lan, got '" + kind + "'");
  }
  return network;
}

Action parseLaunch(ScriptWords& words) {
  step::Launch launch;
  // Without a word the scene stays unset, which is distinct from an empty name.
  if (!words.atEnd()) launch.scene = words.text("the scene's name");
  return launch;
}

Action parseUntil(ScriptWords& words) {
  // until [expect] EXPECTATION within SECONDS
  if (words.remaining() < 3) failLine("until needs an expectation and 'within SECONDS'");
  // The last two words are set apart for the deadline before the expectation is read, as it may
  // have a within of its own: in "until position ... within 0.1 within 5" the first is the
  // tolerance and the second the wait. The check above keeps the subtraction from going below zero
  // and leaves the expectation at least one word.
  ScriptWords expectationWords = words.take(words.remaining() - 2);
  if (!words.skipKeyword("within")) failLine("until needs 'within SECONDS' at the end of the line");
  const double seconds = words.seconds("the number of seconds");
  // The word expect is optional and the result is ignored, so "until expect scene Menu within 5"
  // equals "until scene Menu within 5".
  expectationWords.skipKeyword("expect");
  return step::Until{expectationWords.expectation(), seconds};
}

Action parseCall(ScriptWords& words) {
  // call [OBJECT/]Class.Operation [ARG...]
  auto [object, operation] = words.member("the operation (Class.Operation)");
  step::Call call{std::move(object), std::move(operation), {}};
  while (!words.atEnd()) call.arguments.push_back(words.value("the argument"));
  // Every word left on the line has become an argument by now, and having none is fine.
  return call;
}

Action parseSet(ScriptWords& words) {
  auto [object, field] = words.member("the field");
  // The value starts out empty and is filled in next, because it follows the field in the line.
  step::Set set{std::move(field), {}, std::move(object)};
  set.value = words.value("the value");
  return set;
}

Action parseDump(ScriptWords& words) {
  const std::string what = words.bare("store, log or scene");
  if (what == "store") return step::DumpStore{};
  if (what == "log") return step::DumpLog{};
  if (what == "scene") return step::DumpScene{};
  failLine("dump takes store, log or scene, got '" + what + "'");
}

Action parseAutopilot(ScriptWords& words) {
  const std::string state = words.bare("on or off");
  if (state != "on" && state != "off") failLine("autopilot takes on or off, got '" + state + "'");
  // Anything but on and off was refused above, so one comparison decides.
  return step::Autopilot{state == "on"};
}

}  // namespace

// The results of addCommand are ignored, so a name already in the table would keep its earlier
// parser. In the standard language this runs first, on an empty table.
void addRunnerCommands(ScriptLanguage& language) {
  language.addCommand("store", parseStore);
  language.addCommand("network", parseNetwork);
  language.addCommand("fps", [](ScriptWords& words) -> Action {
    // The lower bound of 1 rules out a frame rate of zero, whereas frames below accepts a count of
    // 0.
    return step::Fps{static_cast<int>(words.integer("the frame rate", 1, kMaxFps))};
  });
  language.addCommand("launch", parseLaunch);
  language.addCommand("advance", [](ScriptWords& words) -> Action {
    return step::Advance{words.seconds("the number of seconds")};
  });
  language.addCommand("frames", [](ScriptWords& words) -> Action {
    return step::Frames{static_cast<int>(
        words.integer("the number of frames", 0, std::numeric_limits<int>::max()))};
  });
  language.addCommand("until", parseUntil);
  language.addCommand("tap",
                      [](ScriptWords& words) -> Action { return step::Tap{words.object()}; });
  language.addCommand("click",
                      [](ScriptWords& words) -> Action { return step::Click{words.object()}; });
  language.addCommand("slider", [](ScriptWords& words) -> Action {
    ObjectName object = words.object();
    return step::Slide{std::move(object), static_cast<float>(words.number("the slider value"))};
  });
  language.addCommand("back", [](ScriptWords&) -> Action { return step::Back{}; });
  language.addCommand("call", parseCall);
  language.addCommand("set", parseSet);
  language.addCommand(
      "expect", [](ScriptWords& words) -> Action { return step::Expect{words.expectation()}; });
  language.addCommand("dump", parseDump);
  language.addCommand("autopilot", parseAutopilot);
  addRunnerExpectations(language);
}

// Sets error only on failure. A blank or comment-only line is no failure: it gives an empty
// vector.
std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& error) {
  SplitLine split = splitLine(line);
  if (!split.error.empty()) {
    error = split.error;
    return std::nullopt;
  }
  return std::move(split.words);
}

Script parseScript(std::string_view text, std::string file) {
  return parseScript(text, std::move(file), ScriptLanguage::standard());
}

// A bad line adds one error and parsing carries on, so a single pass gathers the errors of all bad
// lines. Commands from good lines are kept even then; the caller has to look at errors before
// playing them.
Script parseScript(std::string_view text, std::string file, const ScriptLanguage& language) {
  Script script;
  script.file = std::move(file);
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first word and make
  // its command unknown.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  // The second condition gives an empty text one pass, which adds nothing. A final newline doesn't
  // start another line: "a\nb\n" takes two passes.
  while (!text.empty() || lineNumber == 0) {
    const size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    ++lineNumber;

    SplitLine split = splitLine(line);
    if (!split.error.empty()) {
      script.errors.push_back({lineNumber, split.error});
      continue;
    }
    // Blank and comment lines are skipped after being counted, so line numbers agree with the
    // file.
    if (split.words.empty()) continue;
    try {
      ScriptWords words(std::move(split.words), language);
      Action action = language.parseCommand(words);
      // The source is cut at codeEnd and trimmed: "  tap Play  # start" is kept as "tap Play". It
      // comes from line, as the words were moved away above.
      script.commands.push_back(
          {lineNumber, std::string(trimmed(line.substr(0, split.codeEnd))), std::move(action)});
    } catch (const BadLine& bad) {
      // Only BadLine is handled here; any other exception leaves parseScript.
      script.errors.push_back({lineNumber, bad.message});
    }
  }
  return script;
}

std::optional<Script> loadScript(const std::filesystem::path& path, std::string& error) {
  // Binary mode leaves line endings as they are in the file on every platform; the splitter copes
  // with '\r'.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read the script " + path.string();
    return std::nullopt;
  }
  std::ostringstream contents;
  // An empty file puts contents into a failed state, but str() still returns an empty string, so
  // the result is a script without commands.
  contents << in.rdbuf();
  return parseScript(contents.str(), path.string());
}

// The reverse of readQuoted: a"b becomes "a\"b", which reads back as a"b. Other characters pass
// unchanged, so text with a newline can't be read back from one script line.
std::string inQuotes(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace cc
