#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/RunDefaults.h"
#include "state/GameRules.h"

namespace cc {

// How the binary runs. New front ends (autoplay, the window) add a mode here,
// their options to Options, and a case to main's mode switch.
enum class Mode {
  Window,    // the default: the game in a window (not built yet)
  Headless,  // no window: a scenario script, or the demonstration without one
  Help,
};

struct Options {
  Mode mode = Mode::Window;
  // Headless: the scenario to play; empty runs the demonstration.
  std::filesystem::path script;
  // The save file; empty: the mode's default (a fresh temporary one headless).
  std::filesystem::path store;
  uint64_t seed = kDefaultSeed;
  int fps = kDefaultFps;
  bool verbose = false;
  // The engine's demonstration scenes instead of the game's.
  bool demo = false;
  // Headless: the game plays itself, the driver at the wheel: the campaign
  // from a fresh install, or one level (`level` 1 to rules::kLevelCount) from a
  // fresh start of it.
  bool autoplay = false;
  int level = 0;
  // Where the remote configuration lives (an https address); unset: none in
  // the window, the scripted test host headless.
  std::optional<std::string> configHost;
  // Certificate authorities the window's HTTPS trusts in place of the
  // system's (a local promotion server's own).
  std::filesystem::path caFile;
  // Headless: seconds of game time of random play on every screen (the monkey); 0 is off.
  double monkeySeconds = 0.0;
  // Error lines holding this text are a known fault the monkey counts but plays past.
  std::string monkeyAllows;
  // Where the ride's telemetry goes as CSV (every mode; the last ride of the
  // run), where the run's replay is written, and the replay to play back
  // headless instead of a scenario or the autoplay.
  std::filesystem::path telemetry;
  std::filesystem::path record;
  std::filesystem::path replay;
};

// The longest monkey run: a bit over a day of game time.
inline constexpr double kLongestMonkeySeconds = 100000.0;

struct CommandLine {
  Options options;
  // Set when the arguments can't be used; main prints it with the usage text.
  std::string error;
};

// argv without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace cc
