// A new player's first levels in a real window under Xvfb, with the mouse
// alone: from the level list into levels 1, 2, 3 and 5, each ridden to Level
// Complete. The lever is clicked and dragged (never a key), the lessons are
// answered with a drag or a click on SWITCH, the other cart's board in level
// 5 is closed with a click on its OK, and the player sets off again after
// every stop by clicking the lever to a new place, as the lever's hint asks.
// The game plays without waiting for the clock (a screenshot run steps it
// exactly), so each ride takes a second or two and every click lands on the
// same frame each time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/window/ui/UiLayout.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UIRect.h"
#include "state/SceneNames.h"
#include "tests/unit/app/window/DrawnWidgets.h"
#include "tests/unit/app/window/XvfbRuns.h"

namespace cc {
namespace {

using test::DrawnBox;
using test::drawnBox;

// The player's lever, clicked at a fraction of its travel (0 at the bottom).
class LeverHand {
 public:
  explicit LeverHand(const DrawnBox& lever) : lever_(lever) {}
  glm::vec2 at(float fraction) const {
    return {lever_.middle.x, lever_.bottom - fraction * (lever_.bottom - lever_.top)};
  }
  // A press on the lever dragged past its end: the lever's very top or
  // bottom, as the lessons ask.
  std::string dragToEnd(double when, bool up) const {
    const glm::vec2 from = at(up ? 0.8f : 0.2f);
    const float past = up ? lever_.top - 40.0f : lever_.bottom + 40.0f;
    std::ostringstream events;
    events << when << " press " << from.x << ' ' << from.y << "; " << when + 0.1 << " move "
           << from.x << ' ' << past << "; " << when + 0.2 << " release " << from.x << ' ' << past;
    return events.str();
  }

 private:
  DrawnBox lever_;
};

std::string cruise(const LeverHand& lever, double from, double to) {
  std::ostringstream events;
  bool high = false;
  for (double t = from; t <= to; t += 2.0) {
    const glm::vec2 point = lever.at(high ? 0.605f : 0.6f);
    events << "; " << t << " click " << point.x << ' ' << point.y;
    high = !high;
  }
  return events.str();
}

// The other cart's OK box stands at about this point of the window when the
// board holds the ride; a few clicks around it allow for where exactly the
// chase camera stands then. A miss taps nothing.
std::string clickAround(double when, const glm::vec2& centre) {
  std::ostringstream events;
  int n = 0;
  for (int column = -3; column <= 3; ++column) {
    for (int row = -3; row <= 3; ++row) {
      events << "; " << when + 0.04 * n++ << " click " << centre.x + 15.0f * column << ' '
             << centre.y + 12.0f * row;
    }
  }
  return events.str();
}

class NewPlayerRoute : public ::testing::TestWithParam<int> {};

TEST_P(NewPlayerRoute, TheLevelIsRiddenToLevelCompleteWithTheMouseOnly) {
  if (!test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const int level = GetParam();
  const std::optional<DrawnBox> button =
      drawnBox(scenenames::kLevelSelection, ("LevelBtn" + std::to_string(level)).c_str(), 2.0);
  ASSERT_TRUE(button) << "level " << level << " has no button on the list";
  const std::optional<DrawnBox> lever = drawnBox(scenenames::level(level), "Verticle Slider", 7.0);
  ASSERT_TRUE(lever) << "the level has no lever";
  const LeverHand hand(*lever);

  std::ostringstream events;
  events << "2.5 click " << button->middle.x << ' ' << button->middle.y;
  double end = 0.0;
  switch (level) {
    case 1:
      // Full throttle to start (the lesson asks for the very top), and the
      // lever pulled right down when the braking lesson comes, some fifty
      // seconds into the ride; each is tried again in case it came late.
      for (double t : {12.0, 14.0, 16.0}) events << "; " << hand.dragToEnd(t, true);
      for (double t = 58.0; t <= 80.0; t += 3.0) events << "; " << hand.dragToEnd(t, false);
      end = 110.0;
      break;
    case 2: {
      // The switch lesson holds the ride some twenty seconds in: SWITCH.
      const std::optional<DrawnBox> points = drawnBox("Level2", names::kSwitchButton, 7.0);
      ASSERT_TRUE(points) << "level 2 has no SWITCH button";
      events << cruise(hand, 12.3, 118.0) << "; 27 click " << points->middle.x << ' '
             << points->middle.y;
      end = 125.0;
      break;
    }
    case 3:
      // Level Complete comes some 125 seconds after the level opens.
      events << cruise(hand, 12.3, 118.0);
      end = 135.0;
      break;
    case 5:
      // The board holds the ride some forty seconds in. Closed, the player
      // stops and lets the other cart cross before riding on.
      events << cruise(hand, 12.3, 46.3) << clickAround(49.0, {695.0f, 282.0f});
      events << "; 51.5 click " << hand.at(0.0f).x << ' ' << hand.at(0.0f).y;
      events << cruise(hand, 64.3, 134.0);
      end = 140.0;
      break;
    default:
      FAIL() << "no plan for level " << level;
  }

  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty()) << folder.error();
  const auto save = folder.path() / "save.db";
  const auto script = folder.path() / "open.scn";
  const auto output = folder.path() / "output.txt";
  {
    // A player who has claimed the welcome gift and opened the first five.
    std::ofstream open(script);
    open << "store set IsGotWelcomeGift string \"true\"\nstore set unlockLevels int 5\n";
  }
  ASSERT_EQ(test::runCommand("'" COASTER_BINARY "' --headless --script '" + script.string() +
                             "' --store '" + save.string() + "' > '" + output.string() + "' 2>&1"),
            0)
      << test::readText(output);
  const int status = test::runCommand(
      test::underXvfb("'" COASTER_BINARY "' --report-scenes --store '" + save.string() +
                      "' --scene " + scenenames::kLevelSelection + " --events '" + events.str() +
                      "' --screenshot '" + (folder.path() / "end.png").string() + "' --at " +
                      std::to_string(end) + " > '" + output.string() + "' 2>&1"));
  const std::string printed = test::readText(output);
  ASSERT_EQ(status, 0) << printed;
  const std::string levelScene = "coaster: scene " + scenenames::level(level) + " ";
  const auto opened = printed.find(levelScene);
  ASSERT_NE(opened, std::string::npos) << printed << "\nevents: " << events.str();
  EXPECT_NE(printed.find("coaster: scene LevelComplete ", opened), std::string::npos)
      << printed << "\nevents: " << events.str();
  EXPECT_EQ(printed.find("coaster: scene LevelFailed "), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, NewPlayerRoute, ::testing::Values(1, 2, 3, 5),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return scenenames::level(level.param);
                         });

}  // namespace
}  // namespace cc
