/*
 * Checks parseCommandLine on plain argument lists, without starting the game. Its result carries
 * an error text beside the options, so the tests that expect success first require that text to be
 * empty and only then read the options. Refused command lines are compared with the whole message,
 * which makes the wording part of what is tested. The last test looks at the usage text instead.
 */
#include <gtest/gtest.h>

#include "app/headless/CommandLine.h"

namespace cc {
namespace {

// One accepted command line and the options it should give. The paths are plain strings here and
// are compared through the options' string().
struct ArgumentsCase {
  std::vector<std::string> arguments;
  Mode mode;
  std::string script;
  std::string store;
  uint64_t seed;
  int fps;
  bool verbose;
};

class CommandLineAccepts : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineAccepts, ReadsTheOptions) {
  const ArgumentsCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.arguments);
  // Stops at an error, as the comparisons below would only add noise to it.
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.mode, c.mode);
  EXPECT_EQ(line.options.script.string(), c.script);
  EXPECT_EQ(line.options.store.string(), c.store);
  EXPECT_EQ(line.options.seed, c.seed);
  EXPECT_EQ(line.options.fps, c.fps);
  EXPECT_EQ(line.options.verbose, c.verbose);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAccepts,
    testing::Values(
        ArgumentsCase{{}, Mode::Window, "", "", kDefaultSeed, kDefaultFps, false},
        ArgumentsCase{{"--headless"}, Mode::Headless, "", "", kDefaultSeed, kDefaultFps, false},
        ArgumentsCase{{"--headless", "--script", "a.scn", "--store", "/tmp/s.db", "--seed", "42",
                       "--fps", "30", "--verbose"},
                      Mode::Headless,
                      "a.scn",
                      "/tmp/s.db",
                      42,
                      30,
                      true},
        ArgumentsCase{{"--script=b.scn", "--fps=1000", "--headless"},
                      Mode::Headless,
                      "b.scn",
                      "",
                      kDefaultSeed,
                      1000,
                      false},
        // Help wins over everything else, wherever it stands.
        ArgumentsCase{
            {"--headless", "--help"}, Mode::Help, "", "", kDefaultSeed, kDefaultFps, false}));

// One path is given as a separate argument and the other after an equals sign, so both spellings
// are covered for file options.
TEST(CommandLine, TakesTheRidesFiles) {
  const CommandLine line = parseCommandLine({"--headless", "--autoplay", "--level", "3",
                                             "--telemetry", "ride.csv", "--record=ride.ccreplay"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.telemetry.string(), "ride.csv");
  EXPECT_EQ(line.options.record.string(), "ride.ccreplay");
  // A replay is watched in the window, or checked headless.
  const CommandLine watched = parseCommandLine({"--replay", "ride.ccreplay"});
  ASSERT_EQ(watched.error, "");
  // --replay neither needs --headless nor switches to it, unlike --script, which is refused
  // without it.
  EXPECT_EQ(watched.options.mode, Mode::Window);
  EXPECT_EQ(watched.options.replay.string(), "ride.ccreplay");
}

TEST(CommandLine, RejectsWhatItCantUse) {
  // Numbers must fit as a whole: 60.5 is not cut down to 60, and a seed of -1 does not wrap round
  // to 18446744073709551615, the largest 64-bit value. "nan" has its own row because it compares
  // false with both limits, so a check that only looks for values outside them would let it
  // through. An empty value, as in "--store=", counts as a missing one.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"headless"}, "unknown option 'headless'"},
      {{"--headless", "--script"}, "--script needs a file path"},
      {{"--headless", "--store="}, "--store needs a file path"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, got '0'"},
      {{"--fps", "60.5"}, "--fps needs a whole number from 1 to 1000, got '60.5'"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
      {{"--verbose=yes"}, "--verbose takes no value"},
      {{"--script", "a.scn"}, "--script plays a scenario headless; add --headless"},
      {{"--headless", "--monkey", "0"},
       "--monkey needs seconds of game time, more than 0 and at most 100000, got '0'"},
      {{"--headless", "--monkey", "nan"},
       "--monkey needs seconds of game time, more than 0 and at most 100000, got 'nan'"},
      {{"--headless", "--monkey=1e9"},
       "--monkey needs seconds of game time, more than 0 and at most 100000, got '1e9'"},
      {{"--monkey", "10"}, "--monkey plays headless; add --headless"},
      {{"--headless", "--monkey", "10", "--autoplay"},
       "--monkey plays the game by itself: no --script, --autoplay or --demo with it"},
      {{"--headless", "--telemetry"}, "--telemetry needs a file path"},
      {{"--record="}, "--record needs a file path"},
      {{"--headless", "--replay", "r.ccreplay", "--autoplay"},
       "--replay plays the recorded inputs alone: no --autoplay, no --script"},
      {{"--headless", "--script", "a.scn", "--replay", "r.ccreplay"},
       "--replay plays the recorded inputs alone: no --autoplay, no --script"},
  };
  for (const auto& [arguments, error] : cases) {
    // The label is only the first argument, often "--headless"; the expected message tells such
    // rows apart.
    EXPECT_EQ(parseCommandLine(arguments).error, error) << arguments.front();
  }
}

TEST(CommandLine, ReadsTheMonkeysSecondsAndSeed) {
  const CommandLine line = parseCommandLine({"--headless", "--monkey", "90.5", "--seed", "7"});
  ASSERT_EQ(line.error, "");
  // An exact comparison is fine here, as 90.5 has an exact binary form. The fraction also shows
  // that seconds, unlike the frame rate, need not be whole.
  EXPECT_EQ(line.options.monkeySeconds, 90.5);
  EXPECT_EQ(line.options.seed, 7u);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = usageText();
  // Options that take a value are looked for together with its placeholder, so "--fps" without its
  // "N" would not pass.
  for (const char* option : {"--headless", "--script FILE", "--store PATH", "--seed N", "--fps N",
                             "--verbose", "--help", "--monkey SECONDS"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace cc
