// The switch operations behind the in-ride switch button.
#include <gtest/gtest.h>

#include "tests/unit/ride/SpeedFixture.h"

namespace cc::speedtest {
namespace {

// A switch at the end of the course with `positions` branches.
TrackSwitch& switchWith(SpeedRun& run, int positions, int desired) {
  World& w = run.world();
  // The switch sits on the last piece of the course, so its chosen branch becomes what follows
  // "Third".
  TrackSwitch* points = run.object("Third").addComponent<TrackSwitch>();
  for (int i = 0; i < positions; ++i) {
    points->positions.push_back(
        w.createObject("Branch" + std::to_string(i)).addComponent<TrackPiece>());
  }
  // The position is set before the frame below, which lets the switch link "Third" to that branch
  // before the test goes on.
  points->desiredPosition = desired;
  run.control().tSwitcher = points;
  run.frame();
  return *points;
}

// Finds the operation by name in the class's table and calls it without an argument. A failed
// ASSERT leaves only this helper, not the test that called it.
void call(SpeedControl& control, const char* operation) {
  const OpInfo* op = control.classInfo().op(operation);
  ASSERT_TRUE(op) << operation;
  ASSERT_TRUE(op->call(control, Value::none())) << operation;
}

TEST(SwitchTrack, DoesNothingWhileSwitchingIsNotAllowed) {
  SpeedRun run;
  // Starting at 2 of three makes any switch visible, since the operations would lead to 0, 1 and
  // 0.
  TrackSwitch& points = switchWith(run, 3, 2);
  for (const char* operation : {"SwitchTrack", "SwitchTrack1", "SwitchTrack0"}) {
    call(run.control(), operation);
    EXPECT_EQ(points.desiredPosition, 2) << operation;
  }
  EXPECT_EQ(run.piece("Third").next(), &run.piece("Branch2"));
}

TEST(SwitchTrack, MovesToTheNextPositionRoundTheEnd) {
  SpeedRun run;
  TrackSwitch& points = switchWith(run, 3, 2);
  run.control().canSwitch = true;
  // From position 2 the next is 0, as there is no 3; then 1, 2 and 0 again. No frame runs between
  // a call and its checks.
  for (int expected : {0, 1, 2, 0}) {
    call(run.control(), "SwitchTrack");
    EXPECT_EQ(points.desiredPosition, expected);
    EXPECT_EQ(run.piece("Third").next(), &run.piece("Branch" + std::to_string(expected)))
        << "the link follows at once";
  }
}

TEST(SwitchTrack, FixedPositionsOneAndZero) {
  struct Case {
    int positions;
    const char* operation;
    int expected;
  };
  // Each case starts at its last position. With a single branch there is no position 1, so
  // "SwitchTrack1" ends at 0; with two, "SwitchTrack" goes from 1 round to 0.
  for (const Case& c : {Case{3, "SwitchTrack1", 1}, Case{3, "SwitchTrack0", 0},
                        Case{1, "SwitchTrack1", 0}, Case{2, "SwitchTrack", 0}}) {
    SpeedRun run;
    TrackSwitch& points = switchWith(run, c.positions, c.positions - 1);
    run.control().canSwitch = true;
    call(run.control(), c.operation);
    EXPECT_EQ(points.desiredPosition, c.expected) << c.operation << " of " << c.positions;
    EXPECT_TRUE(run.errors().empty());
  }
}

TEST(SwitchTrack, AllowedWithoutASwitchOrItsPositionsIsReported) {
  SpeedRun run;
  run.control().canSwitch = true;
  // No switch has been assigned yet; the second call below has one, but with an empty list of
  // positions.
  call(run.control(), "SwitchTrack");
  TrackSwitch& empty = switchWith(run, 0, 0);
  call(run.control(), "SwitchTrack1");
  EXPECT_EQ(empty.desiredPosition, 0);
  std::vector<std::string> mine;
  // Only the control's own lines are compared, so reports from other components do not matter
  // here.
  for (const std::string& line : run.errors()) {
    if (line.starts_with("SpeedControl")) mine.push_back(line);
  }
  EXPECT_EQ(mine, (std::vector<std::string>{"SpeedControl on 'Control': missing tSwitcher",
                                            "SpeedControl on 'Control': missing positions of "
                                            "tSwitcher"}));
}

}  // namespace
}  // namespace cc::speedtest
