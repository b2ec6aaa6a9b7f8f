// The game in a real window under Xvfb with Mesa's software renderer: the
// screens a player sees first are drawn, not blank, and not alike.
//
// To add a screen, add a row to kScreens: a name, the binary's arguments
// (a scene, player actions) and the time of the shot.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless/TemporaryFolder.h"
#include "platform/core/Scenes.h"
#include "scenes/GameScenes.h"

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

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

Picture load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (!data) return picture;
  picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
  stbi_image_free(data);
  return picture;
}

// How far the picture's values spread: a blank or single-colour frame has
// next to none.
double spread(const Picture& picture) {
  double sum = 0.0;
  double squares = 0.0;
  for (unsigned char v : picture.rgb) {
    sum += v;
    squares += static_cast<double>(v) * v;
  }
  const double n = static_cast<double>(picture.rgb.size());
  return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

double meanDifference(const Picture& a, const Picture& b) {
  double total = 0.0;
  for (size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return total / static_cast<double>(a.rgb.size());
}

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveXvfb() {
  return run("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// One X server for all the shots, taken side by side. Leak checking is off
// for these runs: the OpenGL and X libraries keep memory to the end.
std::string shootAll(const std::vector<Screen>& shots, const std::filesystem::path& folder) {
  std::string script;
  for (size_t i = 0; i < shots.size(); ++i) {
    script += "'" COASTER_BINARY "' " + std::string(shots[i].arguments) + " --screenshot '" +
              (folder / (std::to_string(i) + ".png")).string() + "' --at " + shots[i].at + " > '" +
              (folder / (std::to_string(i) + ".log")).string() + "' 2>&1 & ";
  }
  script += "wait";
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' "
      "sh -c \"" +
      script + "\"";
  return command;
}

std::string readLog(const std::filesystem::path& file) {
  std::string text;
  if (FILE* in = std::fopen(file.c_str(), "r")) {
    char buffer[512];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, read);
    std::fclose(in);
  }
  return text;
}

TEST(Screenshots, ScreensAreDrawnAndDifferFromEachOther) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  const std::vector<Screen> shots = screens();
  run(shootAll(shots, folder.path()));

  std::vector<Picture> pictures;
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(shots[i].name);
    const Picture picture = load(folder.path() / (std::to_string(i) + ".png"));
    ASSERT_EQ(picture.width, 1280) << readLog(folder.path() / (std::to_string(i) + ".log"));
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(spread(picture), 20.0) << "looks blank";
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
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  EXPECT_EQ(run("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' '" COASTER_BINARY
                "' --has-window"),
            0);
  EXPECT_EQ(run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
                "'" COASTER_BINARY "' --has-window"),
            1);
}

}  // namespace
}  // namespace cc
