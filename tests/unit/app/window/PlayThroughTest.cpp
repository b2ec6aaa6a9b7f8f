// The game played in a real window under Xvfb as a player would, with mouse
// clicks and keys only: from a fresh install through the menus and the
// garage into level 1, through both of its lessons to the car park and the
// result screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/window/ui/OutsideOverlay.h"
#include "app/window/ui/UiLayout.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UIRect.h"
#include "tests/unit/app/window/DrawnWidgets.h"
#include "tests/unit/app/window/XvfbRuns.h"

namespace cc {
namespace {

// Where a player clicks a scene's widget: the middle of it as drawn.
std::optional<glm::vec2> clickPoint(const char* scene, const char* widget, double seconds) {
  const std::optional<test::DrawnBox> box = test::drawnBox(scene, widget, seconds);
  if (!box) return std::nullopt;
  return box->middle;
}

// Where a player clicks a button of the outside dialog that the main menu of
// a fresh install brings up (the game-services sign-in), in the same points.
std::optional<glm::vec2> dialogButtonPoint(const char* button) {
  HeadlessServices services;
  App app(AppSettings{}, services, std::make_unique<MemoryStore>());
  World& world = app.launch("Menu");
  for (double t = 0.0; t < 0.5; t += 1.0 / 60.0) app.frame();
  const glm::vec2 window = UIRect::kReferenceResolution;
  OutsideOverlay overlay;
  const ScreenLayout layout = overlay.layout(world, window);
  for (const PlacedWidget& placed : layout.widgets) {
    if (placed.object->name() != button) continue;
    const glm::vec2 middle = (placed.corner(0) + placed.corner(2)) * 0.5f;
    return glm::vec2(middle.x, window.y - middle.y);
  }
  return std::nullopt;
}

struct Click {
  double at;
  const char* scene;
  const char* widget;
};

// A fresh install opens with the welcome gift; the main menu comes 8 s
// after its claim (no menu picture arrives from the configuration here).
constexpr double kGiftClaimAt = 1.5;
constexpr double kMenuOpensAt = kGiftClaimAt + 8.0;

// The sign-in the main menu asks for on a fresh install is declined first.
constexpr double kSignInCancelAt = 2.0;

// The way in, counted from the main menu's opening: Play on the main menu,
// back from the levels to the garage, Ride! there, and the first level. Each
// click waits for the screen's fade and opening to be over.
const Click kWayIn[] = {
    {3.0, "Menu", "PlayBtn"},
    {5.0, "LevelSelection", "BackBtn"},
    {7.5, "CoasterSelection", "ContinueBtn"},
    {10.0, "LevelSelection", "LevelBtn1"},
};

struct Key {
  double at;
  const char* event;
};

// Level 1 starts at about 11 s after the menu and shows its throttle lesson
// six seconds later: the lever goes all the way up. The braking lesson comes
// before the car park, some fifty seconds into the ride: the lever goes all
// the way down and the ride ends at about 78 s. In case the lesson comes
// later, the lever is pulled down again twice after that (the result screen
// ignores it).
const Key kRide[] = {
    {19.5, "keydown Up"}, {21.5, "keyup Up"}, {68.0, "keydown Down"}, {70.0, "keyup Down"},
    {84.0, "keydown Up"}, {84.4, "keyup Up"}, {84.5, "keydown Down"}, {86.5, "keyup Down"},
    {96.0, "keydown Up"}, {96.4, "keyup Up"}, {96.5, "keydown Down"}, {98.5, "keyup Down"},
};
// The result screen brings an interstitial; its close button (top right)
// is there 2 s after it opens. It is closed once the lever is let go.
constexpr double kCloseAdAt = 100.0;
constexpr const char* kAdCloseButton = "1228 52";
constexpr double kEnd = kMenuOpensAt + 115.0;

// The scenes a player passes through, in order.
const std::vector<std::string> kScenes{"Menu",           "LevelSelection", "CoasterSelection",
                                       "LevelSelection", "Loading",        "Level1",
                                       "LevelComplete"};

std::vector<std::string> scenesReported(const std::string& output) {
  std::vector<std::string> scenes;
  std::istringstream lines(output);
  std::string line;
  const std::string prefix = "coaster: scene ";
  while (std::getline(lines, line)) {
    if (!line.starts_with(prefix)) continue;
    const std::string rest = line.substr(prefix.size());
    scenes.push_back(rest.substr(0, rest.find(' ')));
  }
  return scenes;
}

// The player's clicks and keys from a fresh install to level 1's result
// screen, as an event script; empty (with a failure said) when a screen
// lacks a widget the way needs.
std::string playThroughEvents() {
  std::ostringstream events;
  const std::optional<glm::vec2> claim = clickPoint("Start", "ClaimBtn", 1.0);
  if (!claim) {
    ADD_FAILURE() << "the welcome gift shows no Claim button";
    return {};
  }
  events << kGiftClaimAt << " click " << claim->x << ' ' << claim->y;
  const std::optional<glm::vec2> cancel = dialogButtonPoint("DialogButton1");
  if (!cancel) {
    ADD_FAILURE() << "the main menu asks no sign-in with a Cancel button";
    return {};
  }
  events << "; " << kMenuOpensAt + kSignInCancelAt << " click " << cancel->x << ' ' << cancel->y;
  for (const Click& click : kWayIn) {
    const std::optional<glm::vec2> point = clickPoint(click.scene, click.widget, 2.0);
    if (!point) {
      ADD_FAILURE() << click.widget << " is not on the " << click.scene << " screen";
      return {};
    }
    events << "; " << kMenuOpensAt + click.at << " click " << point->x << ' ' << point->y;
  }
  for (const Key& key : kRide) events << "; " << kMenuOpensAt + key.at << ' ' << key.event;
  events << "; " << kMenuOpensAt + kCloseAdAt << " click " << kAdCloseButton;
  return events.str();
}

TEST(PlayThrough, AFreshInstallPlaysLevelOneToTheEndWithMouseAndKeys) {
  if (!test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const std::string events = playThroughEvents();
  ASSERT_FALSE(events.empty());

  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  const auto output = folder.path() / "output.txt";
  const auto result = folder.path() / "result.png";
  // A new save file: the game starts as on a fresh install, from its first
  // scene, and plays without waiting for the clock.
  const int status = test::runCommand(test::underXvfb(
      "'" COASTER_BINARY "' --report-scenes --store '" + (folder.path() / "save.db").string() +
      "' --events '" + events + "' --screenshot '" + result.string() + "' --at " +
      std::to_string(kEnd) + " > '" + output.string() + "' 2>&1"));
  const std::string printed = test::readText(output);
  ASSERT_EQ(status, 0) << printed;

  std::vector<std::string> seen = scenesReported(printed);
  // What comes before the main menu (a start-up scene) is the game's own.
  while (!seen.empty() && seen.front() != "Menu") seen.erase(seen.begin());
  EXPECT_EQ(seen, kScenes) << printed << "\nevents: " << events;
  const test::Picture picture = test::loadPicture(result);
  ASSERT_EQ(picture.width, 1280) << printed;
  EXPECT_GT(test::spread(picture), 20.0) << "the result screen looks blank";
}

// The same play-through recorded: its replay, played headless from the
// launch (the welcome gift, the declined sign-in, the menus, the closed ad
// included), ends level 1 as the window did, to the last bit of the car's
// pose.
TEST(PlayThrough, TheWindowsRideIsRecordedAndItsReplayEndsTheSameHeadless) {
  if (!test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const std::string events = playThroughEvents();
  ASSERT_FALSE(events.empty());
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  const auto output = folder.path() / "output.txt";
  const auto replay = folder.path() / "ride.ccreplay";
  const auto csv = folder.path() / "ride.csv";
  const int status = test::runCommand(test::underXvfb(
      "'" COASTER_BINARY "' --store '" + (folder.path() / "save.db").string() + "' --record '" +
      replay.string() + "' --telemetry '" + csv.string() + "' --events '" + events +
      "' --screenshot '" + (folder.path() / "result.png").string() + "' --at " +
      std::to_string(kEnd) + " > '" + output.string() + "' 2>&1"));
  ASSERT_EQ(status, 0) << test::readText(output);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "replays" / "level1.ccreplay"))
      << "the last ride of the level is kept beside the save";
  EXPECT_TRUE(test::readText(csv).starts_with("time,distance,speed,"));

  const int replayed = test::runCommand("'" COASTER_BINARY "' --headless --replay '" +
                                        replay.string() + "' > '" + output.string() + "' 2>&1");
  const std::string said = test::readText(output);
  EXPECT_EQ(replayed, 0) << said;
  EXPECT_NE(said.find("the replay reproduces the ride: level 1 completed"), std::string::npos)
      << said;
}

}  // namespace
}  // namespace cc
