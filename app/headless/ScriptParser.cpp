#include "app/headless/ScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "app/headless/RunDefaults.h"
#include "app/headless/ScriptValues.h"

namespace cc {

namespace {

constexpr double kMaxScriptSeconds = 86400.0;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

struct SplitLine {
  std::vector<Word> words;
  // Where the code ends: the comment's start or the end of the line.
  size_t codeEnd = 0;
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
    if (i + 1 >= line.size()) break;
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

SplitLine splitLine(std::string_view line) {
  SplitLine result;
  result.codeEnd = line.size();
  size_t i = 0;
  while (i < line.size()) {
    if (isSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') {
      result.codeEnd = i;
      break;
    }
    Word word;
    if (line[i] == '"') {
      word.quoted = true;
      i = readQuoted(line, i, word.text, result.error);
      if (i == std::string_view::npos) return result;
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        result.error = "a quoted string must be followed by a space";
        return result;
      }
    } else {
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          result.error = "a quoted string must be preceded by a space";
          return result;
        }
        word.text += line[i++];
      }
    }
    result.words.push_back(std::move(word));
  }
  return result;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A line that can't be understood; caught per line by parseScript.
struct BadLine {
  std::string message;
};

[[noreturn]] void fail(std::string message) {
  throw BadLine{std::move(message)};
}

std::optional<int64_t> toInteger(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The words of one line, taken from the front, with the checks every command
// needs.
class Words {
 public:
  explicit Words(std::vector<Word> words) : words_(std::move(words)) {}

  bool atEnd() const { return next_ >= words_.size(); }
  size_t remaining() const { return words_.size() - next_; }

  const Word& any(std::string_view what) {
    if (atEnd()) fail("missing " + std::string(what));
    return words_[next_++];
  }
  std::string bare(std::string_view what) {
    const Word& word = any(what);
    if (word.quoted) fail(std::string(what) + " must not be quoted, got " + inQuotes(word.text));
    return word.text;
  }
  std::string text(std::string_view what) { return any(what).text; }
  void keyword(std::string_view expected) {
    const std::string word = bare("'" + std::string(expected) + "'");
    if (word != expected) fail("expected '" + std::string(expected) + "', got '" + word + "'");
  }
  double number(std::string_view what) {
    const std::string word = bare(what);
    const auto value = parseNumber(word);
    if (!value) fail(std::string(what) + " must be a number, got '" + word + "'");
    return *value;
  }
  // A span of game time: at most a day, which no scenario needs to reach.
  double seconds(std::string_view what) {
    const double value = number(what);
    if (value < 0.0 || value > kMaxScriptSeconds) {
      fail(std::string(what) + " must be from 0 to " +
           std::to_string(static_cast<int>(kMaxScriptSeconds)) + ", got " + words_[next_ - 1].text);
    }
    return value;
  }
  int64_t integer(std::string_view what, int64_t min, int64_t max) {
    const std::string word = bare(what);
    const auto value = toInteger(word);
    if (!value || *value < min || *value > max) {
      fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", got '" + word + "'");
    }
    return *value;
  }
  bool boolean(std::string_view what) {
    const std::string word = bare(what);
    if (word == "true") return true;
    if (word == "false") return false;
    fail(std::string(what) + " must be true or false, got '" + word + "'");
  }
  ObjectName object() {
    const Word& word = any("the object");
    if (word.text.empty()) fail("the object's name is empty");
    return {word};
  }
  Member member(std::string_view what) { return splitMember(bare(what), what); }
  // Consumes the next word when it is the bare keyword; true if it was.
  bool skipKeyword(std::string_view keyword) {
    if (atEnd() || words_[next_].quoted || words_[next_].text != keyword) return false;
    ++next_;
    return true;
  }
  void end() {
    if (!atEnd()) fail("unexpected '" + words_[next_].text + "' at the end of the line");
  }

  static Member splitMember(const std::string& text, std::string_view what) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
      fail(std::string(what) + " must be written Class.name, got '" + text + "'");
    }
    return {text.substr(0, dot), text.substr(dot + 1)};
  }

  // The next `count` words, as a line of their own.
  Words take(size_t count) {
    std::vector<Word> taken(words_.begin() + static_cast<std::ptrdiff_t>(next_),
                            words_.begin() + static_cast<std::ptrdiff_t>(next_ + count));
    next_ += count;
    return Words(std::move(taken));
  }

 private:
  std::vector<Word> words_;
  size_t next_ = 0;
};

// ---------------------------------------------------------------- expectations

Expectation parseExpectation(Words& words) {
  const std::string kind = words.bare("what to expect");
  Expectation expectation;
  if (kind == "scene") {
    expectation = expect::Scene{words.text("the scene's name")};
  } else if (kind == "log") {
    expectation = expect::LogLine{words.text("the log line")};
  } else if (kind == "no-log") {
    expectation = expect::NoLogLine{words.text("the log line")};
  } else if (kind == "store") {
    std::string key = words.text("the store key");
    const Word value = words.any("the value (or absent)");
    if (!value.quoted && value.text == "absent") {
      expectation = expect::StoreAbsent{std::move(key)};
    } else {
      expectation = expect::StoreValue{std::move(key), value};
    }
  } else if (kind == "active") {
    ObjectName object = words.object();
    expectation = expect::Active{std::move(object), words.boolean("the active flag")};
  } else if (kind == "field") {
    Member field = words.member("the field");
    expectation = expect::Field{std::move(field), words.any("the value")};
  } else if (kind == "text") {
    ObjectName label = words.object();
    expectation = expect::Text{std::move(label), words.text("the text")};
  } else if (kind == "timescale") {
    expectation = expect::TimeScale{words.number("the time scale")};
  } else if (kind == "playing") {
    ObjectName object = words.object();
    expectation = expect::Playing{std::move(object), words.boolean("the playing flag")};
  } else if (kind == "url") {
    expectation = expect::Url{words.text("the link")};
  } else if (kind == "quit") {
    expectation = expect::Quit{};
  } else {
    fail("unknown expectation '" + kind +
         "' (scene, log, no-log, store, active, field, text, timescale, playing, url, quit)");
  }
  words.end();
  return expectation;
}

// ---------------------------------------------------------------- commands

Action parseStore(Words& words) {
  const std::string what = words.bare("clear or set");
  if (what == "clear") {
    words.end();
    return step::StoreClear{};
  }
  if (what != "set") fail("store takes clear or set, got '" + what + "'");
  std::string key = words.text("the store key");
  const std::string type = words.bare("the type (int or string)");
  Action action;
  if (type == "int") {
    action = step::StoreSetInt{std::move(key), static_cast<int32_t>(words.integer(
                                                   "the value", std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()))};
  } else if (type == "string") {
    action = step::StoreSetString{std::move(key), words.text("the value")};
  } else {
    fail("the type must be int or string, got '" + type + "'");
  }
  words.end();
  return action;
}

Action parseNetwork(Words& words) {
  const std::string kind = words.bare("none, carrier or lan");
  step::Network network;
  if (kind == "none") {
    network.reachability = Reachability::NotReachable;
  } else if (kind == "carrier") {
    network.reachability = Reachability::ViaCarrierData;
  } else if (kind == "lan") {
    network.reachability = Reachability::ViaLocalNetwork;
  } else {
    fail("network must be none, carrier or lan, got '" + kind + "'");
  }
  words.end();
  return network;
}

Action parseFps(Words& words) {
  step::Fps fps{static_cast<int>(words.integer("the frame rate", 1, kMaxFps))};
  words.end();
  return fps;
}

Action parseLaunch(Words& words) {
  step::Launch launch;
  if (!words.atEnd()) launch.scene = words.text("the scene's name");
  words.end();
  return launch;
}

Action parseAdvance(Words& words) {
  step::Advance advance{words.seconds("the number of seconds")};
  words.end();
  return advance;
}

Action parseFrames(Words& words) {
  step::Frames frames{
      static_cast<int>(words.integer("the number of frames", 0, std::numeric_limits<int>::max()))};
  words.end();
  return frames;
}

Action parseUntil(Words& words) {
  // until [expect] EXPECTATION within SECONDS
  if (words.remaining() < 3) fail("until needs an expectation and 'within SECONDS'");
  Words expectationWords = words.take(words.remaining() - 2);
  words.keyword("within");
  const double seconds = words.seconds("the number of seconds");
  words.end();
  expectationWords.skipKeyword("expect");
  return step::Until{parseExpectation(expectationWords), seconds};
}

Action parseTap(Words& words) {
  step::Tap tap{words.object()};
  words.end();
  return tap;
}

Action parseClick(Words& words) {
  step::Click click{words.object()};
  words.end();
  return click;
}

Action parseSlider(Words& words) {
  ObjectName object = words.object();
  step::Slide slide{std::move(object), static_cast<float>(words.number("the slider value"))};
  words.end();
  return slide;
}

Action parseBack(Words& words) {
  words.end();
  return step::Back{};
}

Action parseCall(Words& words) {
  // call [OBJECT/]Class.Operation [ARG]
  const std::string target = words.bare("the operation (Class.Operation)");
  step::Call call;
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos) {
    call.operation = Words::splitMember(target, "the operation");
  } else {
    if (slash == 0) fail("the object before '/' is missing in '" + target + "'");
    call.object = ObjectName{Word{target.substr(0, slash), false}};
    call.operation = Words::splitMember(target.substr(slash + 1), "the operation");
  }
  if (!words.atEnd()) call.argument = words.any("the argument");
  words.end();
  return call;
}

Action parseSet(Words& words) {
  Member field = words.member("the field");
  step::Set set{std::move(field), words.any("the value")};
  words.end();
  return set;
}

Action parseExpect(Words& words) {
  return step::Expect{parseExpectation(words)};
}

Action parseDump(Words& words) {
  const std::string what = words.bare("store, log or scene");
  Action action;
  if (what == "store") {
    action = step::DumpStore{};
  } else if (what == "log") {
    action = step::DumpLog{};
  } else if (what == "scene") {
    action = step::DumpScene{};
  } else {
    fail("dump takes store, log or scene, got '" + what + "'");
  }
  words.end();
  return action;
}

Action parseAutopilot(Words& words) {
  const std::string state = words.bare("on or off");
  if (state != "on" && state != "off") fail("autopilot takes on or off, got '" + state + "'");
  words.end();
  return step::Autopilot{state == "on"};
}

using CommandParser = Action (*)(Words&);

constexpr std::array<std::pair<std::string_view, CommandParser>, 16> kCommands = {{
    {"store", parseStore},
    {"network", parseNetwork},
    {"fps", parseFps},
    {"launch", parseLaunch},
    {"advance", parseAdvance},
    {"frames", parseFrames},
    {"until", parseUntil},
    {"tap", parseTap},
    {"click", parseClick},
    {"slider", parseSlider},
    {"back", parseBack},
    {"call", parseCall},
    {"set", parseSet},
    {"expect", parseExpect},
    {"dump", parseDump},
    {"autopilot", parseAutopilot},
}};

Action parseCommand(Words& words) {
  const std::string name = words.bare("the command");
  for (const auto& [keyword, parser] : kCommands) {
    if (keyword == name) return parser(words);
  }
  fail("unknown command '" + name + "'");
}

}  // namespace

std::optional<std::vector<Word>> splitWords(std::string_view line, std::string& error) {
  SplitLine split = splitLine(line);
  if (!split.error.empty()) {
    error = split.error;
    return std::nullopt;
  }
  return std::move(split.words);
}

Script parseScript(std::string_view text, std::string file) {
  Script script;
  script.file = std::move(file);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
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
    if (split.words.empty()) continue;
    try {
      Words words(std::move(split.words));
      Action action = parseCommand(words);
      script.commands.push_back(
          {lineNumber, std::string(trimmed(line.substr(0, split.codeEnd))), std::move(action)});
    } catch (const BadLine& bad) {
      script.errors.push_back({lineNumber, bad.message});
    }
  }
  return script;
}

std::optional<Script> loadScript(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read the script " + path.string();
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  return parseScript(contents.str(), path.string());
}

std::string inQuotes(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace cc
