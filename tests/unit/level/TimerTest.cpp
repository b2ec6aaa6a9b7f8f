/*
 * Runs the countdown from chosen start times and checks its text, its fields and the moment it
 * fails the ride. It starts with the ride, and its first second is gone by the first frame after
 * that, so a start of N seconds reaches 0:00 after N - 1. Time-up then goes through the
 * controller's failure, which changes the scene three seconds later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/level/LevelFixture.h"

namespace cc::test {
namespace {

// Every text the countdown showed over the given seconds, one entry per
// change; it starts with the ride.
std::vector<std::string> watchCountdown(LevelRun& run, double seconds) {
  std::vector<std::string> shown;
  // A quarter second is exact in binary, so 179 s gives exactly 716 frames; a part of a frame
  // would be cut off.
  const int frames = static_cast<int>(seconds / LevelRun::kFrame);
  for (int i = 0; i < frames; ++i) {
    run.frame();
    const std::string text = run.timerText();
    // Skips the empty text before the first tick and the repeats, since one value stays up for
    // about four frames.
    if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  return shown;
}

// Entry i shows 179 - i seconds, so entry 54 is 125 s, or 2:05, and entry 60 is 119 s, or 1:59.
TEST(Countdown, FromThreeMinutesShowsEverySecondAndFailsOnZero) {
  LevelRun run({.timerMinutes = 3.0f, .timerSeconds = 0.0f});
  run.playOpening(3);
  const auto shown = watchCountdown(run, 179.0);
  ASSERT_EQ(shown.size(), 180u);
  EXPECT_EQ(shown.front(), "2:59");
  EXPECT_EQ(shown[54], "2:05");
  EXPECT_EQ(shown[59], "2:00");
  EXPECT_EQ(shown[60], "1:59");
  EXPECT_EQ(shown.back(), "0:00");
  EXPECT_EQ(run.count("Time Up"), 1);
  EXPECT_FALSE(GameManager::gameIsActive);
}

TEST(Countdown, TimeIsUpOnTheTickThatShowsZero) {
  LevelRun run({.timerMinutes = 0.0f, .timerSeconds = 10.0f});
  run.playOpening(3);
  const auto shown = watchCountdown(run, 8.75);
  EXPECT_EQ(shown, (std::vector<std::string>{"0:09", "0:08", "0:07", "0:06", "0:05", "0:04", "0:03",
                                             "0:02", "0:01"}));
  EXPECT_FALSE(run.logged("Time Up"));
  run.frame();  // nine seconds after the countdown started
  EXPECT_EQ(run.timerText(), "0:00");
  EXPECT_EQ(run.count("Time Up"), 1);

  run.run(2.75);  // later ticks change nothing
  EXPECT_EQ(run.count("Time Up"), 1);
  // The fields have moved on past zero while the text stays at 0:00, so the display cannot be
  // worked out from them after time-up.
  EXPECT_FLOAT_EQ(run.timer().Minutes, -1.0f);
  EXPECT_FLOAT_EQ(run.timer().Seconds, 60.0f);
  EXPECT_EQ(run.timerText(), "0:00");
  EXPECT_EQ(run.scene(), "Level");
  run.frame();
  EXPECT_EQ(run.scene(), "LevelFailed");
}

TEST(Countdown, FromOneMinuteNeverShowsOneMinute) {
  LevelRun run({.timerMinutes = 1.0f, .timerSeconds = 0.0f});
  run.playOpening(3);
  const auto shown = watchCountdown(run, 59.0);
  ASSERT_EQ(shown.size(), 60u);
  EXPECT_EQ(shown.front(), "0:59");
  EXPECT_EQ(shown.back(), "0:00");
  EXPECT_EQ(run.count("Time Up"), 1);
}

// Ends on the same field values as an expired countdown, but without a time-up: that comes from
// ticking down to zero, not from being there at the start.
TEST(Countdown, StartingAtZeroNeverExpires) {
  LevelRun run({.timerMinutes = 0.0f, .timerSeconds = 0.0f});
  run.playOpening(3);
  run.run(200.0);
  EXPECT_FALSE(run.logged("Time Up"));
  EXPECT_FLOAT_EQ(run.timer().Minutes, -1.0f);
  EXPECT_FLOAT_EQ(run.timer().Seconds, 60.0f);
  EXPECT_TRUE(GameManager::gameIsActive);
}

TEST(Countdown, StoppedTimerNeitherChangesNorExpires) {
  LevelRun run({.timerMinutes = 0.0f, .timerSeconds = 5.0f});
  run.playOpening(3);
  run.run(2.0);
  const std::string shown = run.timerText();
  run.timer().StopTimer();
  run.run(30.0);
  EXPECT_EQ(run.timerText(), shown);
  EXPECT_FALSE(run.logged("Time Up"));
}

// Only the field changes at once. The text keeps 2:29 until the next tick writes 1:28.
TEST(Countdown, MinusMinuteLeavesTheDisplay) {
  LevelRun run({.timerMinutes = 2.0f, .timerSeconds = 30.0f});
  run.playOpening(3);
  run.frame();
  run.timer().MinusMinute();
  EXPECT_FLOAT_EQ(run.timer().Minutes, 1.0f);
  EXPECT_EQ(run.timerText(), "2:29");
  run.run(1.0);
  EXPECT_EQ(run.timerText(), "1:28");
}

TEST(Countdown, TimeUpIsAFailureOfItsOwnEvenOnALostLevel) {
  LevelRun run({.timerMinutes = 0.0f, .timerSeconds = 2.0f});
  run.playOpening(3);
  run.gm().isLevelFailed = true;  // derailed, waiting for the next station
  // A start of 2 s expires after one second, so this covers it with a frame to spare.
  run.run(1.25);
  EXPECT_TRUE(run.logged("Time Up"));
  EXPECT_FALSE(run.gm().isLevelFailed);
  EXPECT_FALSE(GameManager::gameIsActive);
}

// The countdown keeps running after parking: whichever delayed call is due
// first wins, the completion 4 s after parking or the failure 3 s after the
// time-up.
TEST(Countdown, RacesTheCompletionAfterParking) {
  struct Race {
    double parkedAt;  // seconds after the countdown started; time-up comes at 9
    const char* winner;
  };
  // Time-up at 9 s makes the failure due at 12 s. Parking at 8.5 s completes at 12.5 s and loses;
  // parking at 7 s completes at 11 s and wins.
  const Race races[] = {{8.5, "LevelFailed"}, {7.0, "LevelComplete"}};
  for (const Race& race : races) {
    SCOPED_TRACE(race.winner);
    LevelRun run({.timerMinutes = 0.0f, .timerSeconds = 10.0f});
    run.playOpening(3);
    run.run(race.parkedAt);
    run.gm().CartParked();
    run.run(10.0);
    EXPECT_EQ(run.scene(), race.winner);
    // Money is stored only if the completion came first.
    EXPECT_EQ(run.store().hasKey("totalMoney"), std::string(race.winner) == "LevelComplete");
  }
}

}  // namespace
}  // namespace cc::test
