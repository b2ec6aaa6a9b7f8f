#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/SimulatedAdNetworks.h"

namespace cc {

// The window front end's own options; the rest of the command line goes to
// the shared parser.
struct WindowOptions {
  // --has-window: only say (by the exit status) whether a window can open.
  bool probe = false;
  // --screenshot FILE [--at SECONDS]: play as fast as possible, write the
  // frame at that time (seconds since the start) and exit.
  std::filesystem::path screenshot;
  double at = 0.0;
  // --scene NAME: start in that scene instead of build position 0.
  std::string scene;
  // --events SCRIPT: player actions to play in (see EventScript.h).
  std::string events;
  // --showcase: the renderer's demonstration ride instead of the game.
  bool showcase = false;
  // --windowed: the game's full-screen requests are noted, not carried out.
  bool windowed = false;
  // --no-shadows: for slow machines.
  bool shadows = true;
  // --report-scenes: a line on the standard output for every scene shown.
  bool reportScenes = false;
  // --ads none: every ad network starts empty (a player who wants no ads);
  // --ads-empty LIST: the networks, or NETWORK:KIND pairs, that have none.
  // Otherwise every network fills after about a second.
  bool noAds = false;
  std::vector<std::pair<AdNetwork, std::optional<AdKind>>> emptyAds;

  bool fast() const { return !screenshot.empty(); }
};

struct WindowArguments {
  WindowOptions options;
  std::vector<std::string> rest;
  std::string error;
};

// Takes the window options out of the arguments (argv without the program
// name); what is left is for parseCommandLine.
WindowArguments takeWindowOptions(const std::vector<std::string>& arguments);

std::string windowUsageText();

// The ad networks of the window's runs, as the options set them.
void applyAdOptions(const WindowOptions& options, SimulatedAdNetworks& ads);

}  // namespace cc
