// The monkey's own promises: a seed repeats its run exactly (so a fault it finds can be
// replayed), and an error line in the game's log stops it with that line as the fault.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless/App.h"
#include "app/headless/Monkey.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"

namespace cc {
namespace {

struct MonkeyRun {
  Monkey::Outcome outcome;
  std::vector<std::string> actions;
};

MonkeyRun playMonkey(uint64_t seed, double seconds, bool failOnFirstMenu = false) {
  HeadlessServices services;
  Monkey* hands = nullptr;
  AppSettings settings;
  settings.seed = seed;
  settings.logSink = [&hands](const Log::Line& line) {
    if (hands) hands->noticeLogLine(line);
  };
  App app(std::move(settings), services, std::make_unique<MemoryStore>());
  MonkeyRun run;
  Monkey monkey(app, services, seed, "", [&](const std::string& action) {
    run.actions.push_back(action);
    if (failOnFirstMenu && action.find("new screen Menu") != std::string::npos) {
      app.log().error("Test on 'Menu': missing something");
    }
  });
  hands = &monkey;
  run.outcome = monkey.play(seconds);
  hands = nullptr;
  return run;
}

TEST(MonkeyTest, ASeedRepeatsItsRunActionForAction) {
  const MonkeyRun first = playMonkey(5, 300);
  const MonkeyRun again = playMonkey(5, 300);
  const MonkeyRun other = playMonkey(6, 300);
  EXPECT_FALSE(first.outcome.faultFound) << first.outcome.fault;
  ASSERT_GT(first.actions.size(), 50u);
  EXPECT_EQ(first.actions, again.actions);
  EXPECT_NE(first.actions, other.actions);
  EXPECT_GE(first.outcome.gameSeconds, 300.0);
  EXPECT_TRUE(first.outcome.screens.contains("Menu"));
}

TEST(MonkeyTest, AnErrorLineIsTheFault) {
  const MonkeyRun run = playMonkey(5, 300, true);
  ASSERT_TRUE(run.outcome.faultFound);
  EXPECT_EQ(run.outcome.fault, "error line: Test on 'Menu': missing something");
  EXPECT_LT(run.outcome.gameSeconds, 60.0);
}

}  // namespace
}  // namespace cc
