// The game in a real window under Xvfb with Mesa's software renderer: the
// screens a player sees first are drawn, not blank, and not alike.
//
// To add a screen, add a row to kScreens: a name, the binary's arguments
// (a scene, player actions) and the time of the shot.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Scenes.h"
#include "platform/services/TemporaryFolder.h"
#include "scenes/GameScenes.h"
#include "tests/unit/app/window/XvfbRuns.h"

namespace cc {
namespace {

struct Screen {
  const char* name;
  const char* arguments;
  const char* at;
};

// The level: the first in the build once the levels are in, the renderer's
// showcase ride until then. The opening shot lasts six seconds; then the
// lever goes up.
const Screen kLevelInMotion{"level in motion",
                            "--scene Level1 --events '6.5 keydown Up; 8 keyup Up'", "11"};
const Screen kShowcaseInMotion{"level in motion", "--showcase", "8"};

std::vector<Screen> screens() {
  SceneRegistry build;
  addGameScenes(build);
  return {
      {"main menu", "", "3"},
      {"garage", "--scene CoasterSelection", "2"},
      {"level selection", "--scene LevelSelection", "2"},
      build.indexOf("Level1") >= 0 ? kLevelInMotion : kShowcaseInMotion,
  };
}

using test::Picture;

double meanDifference(const Picture& a, const Picture& b) {
  double total = 0.0;
  for (size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return total / static_cast<double>(a.rgb.size());
}

// One X server for all the shots, taken side by side.
std::string shootAll(const std::vector<Screen>& shots, const std::filesystem::path& folder) {
  std::string script;
  for (size_t i = 0; i < shots.size(); ++i) {
    script += "'" COASTER_BINARY "' " + std::string(shots[i].arguments) + " --screenshot '" +
              (folder / (std::to_string(i) + ".png")).string() + "' --at " + shots[i].at + " > '" +
              (folder / (std::to_string(i) + ".log")).string() + "' 2>&1 & ";
  }
  script += "wait";
  return test::underXvfb("sh -c \"" + script + "\"");
}

TEST(Screenshots, ScreensAreDrawnAndDifferFromEachOther) {
  if (!test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  const std::vector<Screen> shots = screens();
  test::runCommand(shootAll(shots, folder.path()));

  std::vector<Picture> pictures;
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(shots[i].name);
    const Picture picture = test::loadPicture(folder.path() / (std::to_string(i) + ".png"));
    ASSERT_EQ(picture.width, 1280) << test::readText(folder.path() / (std::to_string(i) + ".log"));
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(test::spread(picture), 20.0) << "looks blank";
    pictures.push_back(picture);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(meanDifference(pictures[i], pictures[j]), 10.0)
          << shots[i].name << " looks like " << shots[j].name;
    }
  }
}

TEST(Screenshots, HasWindowSaysWhetherAWindowCanOpen) {
  if (!test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  EXPECT_EQ(test::runCommand(test::underXvfb("'" COASTER_BINARY "' --has-window")), 0);
  EXPECT_EQ(test::runCommand(
                "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
                "'" COASTER_BINARY "' --has-window"),
            1);
}

}  // namespace
}  // namespace cc
