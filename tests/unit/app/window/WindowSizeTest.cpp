// The window on screens of other sizes: it opens no larger than the screen,
// and full screen fills the whole frame, not just the rows the window had.

#include <gtest/gtest.h>

#include <string>

#include "app/window/GameWindow.h"
#include "platform/services/TemporaryFolder.h"
#include "tests/unit/app/window/XvfbRuns.h"

namespace cc {
namespace {

TEST(WindowSize, OpensAtItsOwnSizeWhereItFitsAndKeepsItsShapeWhereItDoesNot) {
  struct Case {
    glm::ivec2 room;
    glm::ivec2 expected;
  };
  const Case cases[] = {
      {{1920, 1080}, {1280, 720}}, {{1280, 720}, {1280, 720}}, {{1024, 768}, {1024, 576}},
      {{1280, 600}, {1066, 600}},  {{800, 600}, {800, 450}},   {{200, 100}, {320, 180}},
      {{0, 0}, {1280, 720}},  // a display that can't tell its size
  };
  for (const Case& c : cases) {
    const glm::ivec2 fitted = fitWindowSize(GameWindow::kDefaultSize, c.room);
    EXPECT_EQ(fitted.x, c.expected.x) << c.room.x << "x" << c.room.y;
    EXPECT_EQ(fitted.y, c.expected.y) << c.room.x << "x" << c.room.y;
  }
}

// Black from the top down: how many whole rows at the top of the picture are
// nothing but black.
int blackRowsAtTheTop(const test::Picture& picture) {
  for (int row = 0; row < picture.height; ++row) {
    const unsigned char* first = picture.rgb.data() + static_cast<size_t>(row) * picture.width * 3;
    for (int i = 0; i < picture.width * 3; ++i) {
      if (first[i] > 8) return row;
    }
  }
  return picture.height;
}

struct Shot {
  const char* name;
  const char* screen;
  const char* events;  // empty: no full screen
  int width;
  int height;
};

TEST(WindowSize, TheFrameFitsTheScreenAndFullScreenFillsAllOfIt) {
  if (!test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const Shot shots[] = {
      {"opened on a 1024x768 screen", "1024x768", "", 1024, 576},
      {"full screen on a 1024x768 screen", "1024x768", "1 key F11", 1024, 768},
      {"full screen and back on a 1024x768 screen", "1024x768", "1 key F11; 2 key F11", 1024, 576},
      {"full screen on a 1280x720 screen", "1280x720", "1 key F11", 1280, 720},
  };
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    const std::string picture = (folder.path() / "shot.png").string();
    const std::string events =
        *shot.events ? std::string(" --events '") + shot.events + "'" : std::string();
    const std::string log = (folder.path() / "shot.log").string();
    test::runCommand(test::underXvfb("'" COASTER_BINARY "' --scene Menu" + events +
                                         " --screenshot '" + picture + "' --at 3 > '" + log +
                                         "' 2>&1",
                                     shot.screen));
    const test::Picture drawn = test::loadPicture(picture);
    ASSERT_EQ(drawn.width, shot.width) << test::readText(log);
    ASSERT_EQ(drawn.height, shot.height);
    EXPECT_EQ(blackRowsAtTheTop(drawn), 0);
    EXPECT_GT(test::spread(drawn), 20.0) << "looks blank";
  }
}

}  // namespace
}  // namespace cc
