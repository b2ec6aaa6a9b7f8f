/*
 * Turns the program's arguments into an Options value or one error sentence, and builds the help
 * text. parseCommandLine asks an ArgumentReader for one option name at a time and hands the name
 * and the same reader to applyOption, which fetches the value if the option takes one, checks it
 * and writes it to Options. An empty string from applyOption means the option was accepted; other
 * text ends the walk. Rules about which options go together are checked after the last argument,
 * so their order on the command line doesn't matter. A value option given twice keeps its last
 * value.
 */
#include "app/headless/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/net/ConfigHost.h"
#include "state/GameRules.h"

namespace cc {

namespace {

// Succeeds when the whole text is one number that fits the type of `out`. For "30x" from_chars
// stops at the x, so `end` is not the end of the text and the answer is false, though `out`
// already holds 30; callers must go by the result, not by `out`. A leading space or plus sign is
// refused too. With a double, fractions and exponents such as 0.5 and 1e3 are read as well.
template <class Number>
bool parseWhole(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Walks the arguments; options take their value as the next argument or
// after '=' (--fps=30).
class ArgumentReader {
 public:
  // Keeps a reference to the list, so the vector must outlive the reader.
  explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  // Splits at the first '=', so --store=a=b gives the name --store and the value a=b. An argument
  // that doesn't start with two dashes stays whole: -h=1 is looked up under just that name.
  bool next(std::string& name) {
    if (index_ >= arguments_.size()) return false;
    const std::string& argument = arguments_[index_++];
    const size_t equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      inlineValue_ = argument.substr(equals + 1);
    } else {
      name = argument;
      inlineValue_.reset();
    }
    return true;
  }
  // An inline value comes first and is handed out once; otherwise the next argument is used up,
  // whatever it looks like. That is how "--seed -5" gets as far as the number check, which refuses
  // it because the seed is unsigned. "--fps=" yields true with empty text, without touching the
  // argument that follows.
  bool value(std::string& out) {
    if (inlineValue_) {
      out = *inlineValue_;
      inlineValue_.reset();
      return true;
    }
    if (index_ >= arguments_.size()) return false;
    out = arguments_[index_++];
    return true;
  }
  bool hasInlineValue() const { return inlineValue_.has_value(); }

 private:
  const std::vector<std::string>& arguments_;
  size_t index_ = 0;
  std::optional<std::string> inlineValue_;
};

// Applies one option and returns an empty string, or the message to show. A refused number may
// already have been written to `options`, which is harmless as long as the caller stops at the
// first message.
std::string applyOption(const std::string& name, ArgumentReader& reader, Options& options) {
  // Treats "--fps=" like a missing value. In both cases `value` is left empty, so the number
  // messages end with got ''.
  const auto needValue = [&](std::string& out) { return reader.value(out) && !out.empty(); };
  std::string value;
  if (name == "--headless" || name == "--verbose" || name == "--demo" || name == "--help" ||
      name == "-h" || name == "--autoplay") {
    // Without this test --demo=1 would switch the demo on and drop the 1, and --demo=0 would
    // switch it on too.
    if (reader.hasInlineValue()) return name + " takes no value";
    if (name == "--headless") options.mode = Mode::Headless;
    if (name == "--autoplay") options.autoplay = true;
    if (name == "--verbose") options.verbose = true;
    if (name == "--demo") options.demo = true;
    if (name == "--help" || name == "-h") options.mode = Mode::Help;
    return {};
  }
  if (name == "--script" || name == "--store") {
    if (!needValue(value)) return name + " needs a file path";
    (name == "--script" ? options.script : options.store) = value;
    return {};
  }
  if (name == "--telemetry" || name == "--record" || name == "--replay") {
    if (!needValue(value)) return name + " needs a file path";
    (name == "--telemetry" ? options.telemetry
                           : (name == "--record" ? options.record : options.replay)) = value;
    return {};
  }
  if (name == "--seed") {
    // Parsed straight into the 64-bit field, so 18446744073709551616, one above the maximum, comes
    // back as out of range instead of wrapping to 0.
    if (!needValue(value) || !parseWhole(value, options.seed)) {
      return "--seed needs a whole number from 0 to 18446744073709551615, got '" + value + "'";
    }
    return {};
  }
  if (name == "--level") {
    // 0 is refused here because Options uses level 0 for "no level given", which the check on
    // --autoplay in parseCommandLine relies on.
    if (!needValue(value) || !parseWhole(value, options.level) || options.level < 1 ||
        options.level > rules::kLevelCount) {
      return "--level needs a level number from 1 to " + std::to_string(rules::kLevelCount) +
             ", got '" + value + "'";
    }
    return {};
  }
  if (name == "--monkey") {
    // from_chars reads "nan" and "inf" as valid doubles. A NaN makes both range comparisons false
    // and would slip through them, hence the isfinite test. The upper limit itself is allowed:
    // 100000 and 1e5 pass, 100000.5 doesn't.
    if (!needValue(value) || !parseWhole(value, options.monkeySeconds) ||
        !std::isfinite(options.monkeySeconds) || options.monkeySeconds <= 0.0 ||
        options.monkeySeconds > kLongestMonkeySeconds) {
      return "--monkey needs seconds of game time, more than 0 and at most " +
             std::to_string(static_cast<int>(kLongestMonkeySeconds)) + ", got '" + value + "'";
    }
    return {};
  }
  if (name == "--monkey-allow") {
    if (!needValue(value)) return "--monkey-allow needs the text of a known error line";
    options.monkeyAllows = value;
    return {};
  }
  if (name == "--fps") {
    if (!needValue(value) || !parseWhole(value, options.fps) || options.fps < 1 ||
        options.fps > kMaxFps) {
      return "--fps needs a whole number from 1 to " + std::to_string(kMaxFps) + ", got '" + value +
             "'";
    }
    return {};
  }
  if (name == "--config-host") {
    if (!needValue(value)) return "--config-host needs an https:// address";
    // refuseConfigHost answers with the reason for refusing, or with empty text when the address
    // may be used. configHost is set after that, so it stays unset unless an address was accepted.
    if (const std::string refused = refuseConfigHost(value); !refused.empty()) {
      return "--config-host: " + refused + ", got '" + value + "'";
    }
    options.configHost = value;
    return {};
  }
  if (name == "--ca-file") {
    if (!needValue(value)) return "--ca-file needs a file path";
    options.caFile = value;
    return {};
  }
  // Stray words end up here as well, since no positional arguments are taken: a bare file name is
  // reported as an unknown option.
  return "unknown option '" + name + "'";
}

}  // namespace

// Callers must look at `error` before using `options`: when it is set, the options hold whatever
// was read up to that point.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  Options& options = result.options;
  ArgumentReader reader(arguments);
  std::string name;
  bool help = false;
  while (reader.next(name)) {
    result.error = applyOption(name, reader, options);
    if (!result.error.empty()) return result;
    // Remembers help across later options. In "--help --headless" the second option overwrites the
    // mode with Headless, and this flag brings Help back after the loop.
    help = help || options.mode == Mode::Help;
  }
  // Help skips the combination rules, so "--help --autoplay" shows the text instead of asking for
  // --headless. A bad option anywhere in the list is still an error, because the loop has returned
  // by then.
  if (help) {
    options.mode = Mode::Help;
    return result;
  }
  // The first broken rule is the one reported. "--autoplay --script FILE" without --headless
  // therefore asks for --headless first, and the clash of the two shows up on the next try. The
  // tests read default values as "not given" (empty path, 0 seconds, level 0), which works because
  // applyOption refuses those values when they are typed. --replay has no --headless rule, since
  // the window can play a replay too.
  if (!options.script.empty() && options.mode != Mode::Headless) {
    result.error = "--script plays a scenario headless; add --headless";
  } else if (options.autoplay && options.mode != Mode::Headless) {
    result.error = "--autoplay plays headless; add --headless";
  } else if (options.autoplay && !options.script.empty()) {
    result.error = "--autoplay and --script don't go together: the game plays itself or a scenario";
  } else if (options.monkeySeconds > 0.0 && options.mode != Mode::Headless) {
    result.error = "--monkey plays headless; add --headless";
  } else if (options.monkeySeconds > 0.0 &&
             (options.autoplay || !options.script.empty() || options.demo)) {
    result.error = "--monkey plays the game by itself: no --script, --autoplay or --demo with it";
  } else if (!options.monkeyAllows.empty() && options.monkeySeconds <= 0.0) {
    result.error = "--monkey-allow tells the monkey what to play past; add --monkey SECONDS";
  } else if (options.level != 0 && !options.autoplay) {
    result.error = "--level chooses the level that --autoplay plays; add --autoplay";
  } else if (!options.replay.empty() && (options.autoplay || !options.script.empty())) {
    result.error = "--replay plays the recorded inputs alone: no --autoplay, no --script";
  }
  return result;
}

// The level count, default seed, default frame rate and test host are taken from their constants,
// so they follow a change there. The exit statuses at the end are plain text and must be kept in
// step with the kExit constants in HeadlessMode.h.
std::string usageText() {
  return "Usage: coaster [--headless [--script FILE | --autoplay [--level N] | --monkey SECONDS]]\n"
         "               [options]\n"
         "\n"
         "Modes:\n"
         "  (no mode)          the game in a window (needs a display)\n"
         "  --headless         run without a window: the first seconds of the game from\n"
         "                     its start scene, printing its log\n"
         "  --headless --script FILE\n"
         "                     play the scenario FILE; print each failed expectation as\n"
         "                     FILE:LINE, then \"N passed, N failed\"; exit 0 only when\n"
         "                     every expectation held\n"
         "  --headless --autoplay\n"
         "                     the game plays itself from a fresh install, through the\n"
         "                     menus and all " +
         std::to_string(rules::kLevelCount) +
         " levels, buying coasters on the way;\n"
         "                     prints a play-by-play and a summary; exit 0 once the\n"
         "                     last level is completed\n"
         "  --headless --autoplay --level N\n"
         "                     the driver plays level N from a fresh start; exit 0 when\n"
         "                     the level is completed\n"
         "  --headless --monkey SECONDS [--seed N]\n"
         "                     random but plausible play for SECONDS of game time from a\n"
         "                     fresh install: taps on whatever takes input, slider moves,\n"
         "                     the back key, waits; exit 1 on an error line, a soft lock\n"
         "                     or a crash, printing the seed and the last 50 actions\n"
         "  --monkey-allow TEXT\n"
         "                     an error line holding TEXT is a known fault: the monkey\n"
         "                     counts it and plays on\n"
         "\n"
         "Options:\n"
         "  --store PATH       the save file (default: the player's own in the window;\n"
         "                     headless, a new temporary one deleted at exit, as on\n"
         "                     a fresh install)\n"
         "  --seed N           seed of the game's random source (default " +
         std::to_string(kDefaultSeed) +
         ")\n"
         "  --fps N            frames per second of headless time (default " +
         std::to_string(kDefaultFps) +
         ")\n"
         "  --verbose          echo the game log to the console while a scenario or the\n"
         "                     autoplay runs, and every action of the monkey\n"
         "  --demo             the engine's demonstration scenes instead of the game\n"
         "  --config-host URL  where the promotion settings live (https; the documents\n"
         "                     are under its ads2018/); default: none in the window,\n"
         "                     " +
         std::string(kTestConfigHost) +
         " headless, answered by the run's script\n"
         "  --ca-file PATH     trust these certificate authorities instead of the\n"
         "                     system's (a local promotion server)\n"
         "  --telemetry FILE   write the last ride of the run as CSV, one row per physics\n"
         "                     step: time, distance, speed, vertical, lateral and\n"
         "                     longitudinal g, and the event of that step\n"
         "  --record FILE      write the replay of the run (its seed and the player's\n"
         "                     inputs) up to its last finished ride\n"
         "  --headless --replay FILE\n"
         "                     play a replay back; exit 0 only when it ends the way the\n"
         "                     recorded ride ended (without --headless: watch it in the\n"
         "                     window, O for the free camera, arrows to turn it)\n"
         "  --help             show this text\n"
         "\n"
         "Exit status: 0 success, 1 an expectation failed (or the autoplay did not\n"
         "complete, or the monkey found a fault), 2 bad arguments or script, 3 the\n"
         "save file is in use by another running copy of the game.\n";
}

}  // namespace cc
