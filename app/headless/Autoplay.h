#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/headless/Autopilot.h"
#include "app/headless/CommandLine.h"

namespace cc {

struct AppSettings;
class SimulatedAdNetworks;
class World;

// One frame of the game with the driver's look before it (App::frame with
// the autopilot on does both).
using FrameStep = std::function<void()>;

// The readable account of an autoplay: one line per thing worth telling,
// stamped with the game clock.
class PlayByPlay {
 public:
  explicit PlayByPlay(std::ostream& out) : out_(out) {}
  void line(double gameSeconds, const std::string& text);
  void plain(const std::string& text);
  // The driver's lines go to the same account.
  Autopilot::Reporter reporter();

 private:
  std::ostream& out_;
};

// How one ride of a level ended.
struct LevelOutcome {
  int level = 0;
  bool completed = false;
  // The scene the ride ended in ("LevelComplete", "LevelFailed", "Menu"...),
  // or empty when it ran out of time.
  std::string endedIn;
  // Game seconds from the level scene's start to its end, and to parking.
  double seconds = 0.0;
  double parkedAfter = -1.0;
  // What the countdown showed when the train parked (empty: not shown).
  std::string countdownLeft;
  // What the ride added to the saved coins and score.
  int coins = 0;
  int score = 0;
  int coaster = 0;
};

// Plays the level scene that is loaded now ("Level" + `level`) to its end:
// frames until the scene changes (for the last level, until the menu is
// reached through the loading screen) or `limitSeconds` of game time pass.
// Tells the ride on `account`: the game's own notable log lines, the result.
// With `ads`, an ad that shows is closed once its close button is there.
LevelOutcome playLoadedLevel(World& world, const FrameStep& step, int level, PlayByPlay& account,
                             double limitSeconds, SimulatedAdNetworks* ads = nullptr);

// The whole game from the start scene, through the menus as a player would:
// Play, level selection, each level with the driver, the result screens
// (Continue, or Retry after a failure), and the garage, where it buys the
// next coaster whenever the coins allow and rides the best it owns. It
// begins at the highest open level of the saved game: level 1 on a fresh
// install, where it claims the welcome gift first. With `ads`, every ad that
// shows is closed once its close button is there, and no button is tapped
// while one covers the screen.
struct CampaignOutcome {
  // The completed levels in order, and the level that stopped the campaign.
  std::vector<LevelOutcome> levels;
  // The saved coins and score when the campaign began.
  int coinsAtStart = 0;
  int scoreAtStart = 0;
  // Failed rides of each level, index = level - 1.
  std::vector<int> failures;
  bool finished = false;
  int coinsEarned = 0;
  // The welcome gift and anything else the framework paid.
  int coinsRewarded = 0;
  int coinsSpent = 0;
  int scoreEarned = 0;
  std::vector<int> coastersBought;
  std::string stoppedBecause;
};
CampaignOutcome playCampaign(World& world, const FrameStep& step, PlayByPlay& account,
                             SimulatedAdNetworks* ads = nullptr);

// The closing table of a campaign and its totals against the saved game;
// false when the totals and the store disagree.
bool printCampaignSummary(const CampaignOutcome& outcome, World& world, PlayByPlay& account);

// `coaster --headless --autoplay [--level N]`: returns the exit status.
int runAutoplay(const Options& options, AppSettings settings, std::ostream& out, std::ostream& err);

}  // namespace cc
