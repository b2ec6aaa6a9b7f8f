/*
 * Drives the level-complete and level-failed screens from the figures a level leaves behind to the
 * scene each button leads to. The fixture writes the balances to the store, launches the screen,
 * sets the static level values and only then plays the first frame, in which the screen starts and
 * reads them. The tests go on with clicks and advance(), often stopping just before and just after
 * a delay to pin its length. The coin count has its own fixture, because it runs only with a
 * static switch on, and its arithmetic is also tested without a world.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <ostream>

#include "level/GameManager.h"
#include "level/LevelComplete.h"
#include "level/LevelCompleteCoinCount.h"
#include "level/LevelFailed.h"
#include "menus/FireworkBursts.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "platform/core/Math.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

class ResultScreen : public MenuGame {
 public:
  // The results of completing `level`, as the level controller leaves them.
  void openAfterCompleting(int level, int money, int score, int earned = 0) {
    store().setInt(keys::totalMoney, money);
    store().setInt(keys::totalScore, score);
    // Completing a level unlocks the next one and selects it too, so after level 4 both the stored
    // key and selectedLevel hold 5.
    store().setInt(keys::unlockLevels, level + 1);
    launch("LevelComplete");
    LevelSelection::selectedLevel = level + 1;
    GameManager::levelScore = 3000;
    GameManager::levelMoney = earned;
    // Marked before the first frame, so that the lines written as the screen starts can be
    // checked.
    markLog();
    frame();
  }
  void openAfterFailing(int level) {
    launch("LevelFailed");
    // A failed level stays selected, unlike a completed one, which is why Retry comes back to the
    // same level.
    LevelSelection::selectedLevel = level;
    frame();
  }
  // Counts the page reports since the last markLog() by the word RunActions in their log lines, so
  // a test must set the mark before the frames it wants counted.
  long pageReports() const {
    const auto lines = linesSinceMark();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("RunActions") != std::string::npos;
    });
  }
};

TEST_F(ResultScreen, CompleteShowsTheResultsTheLevelLeft) {
  openAfterCompleting(4, 8500, 8500);
  EXPECT_EQ(text("CoinsTxt"), "8500");
  EXPECT_EQ(text("LevelScoreTxt"), "3000");
  EXPECT_EQ(text("TotalScoreTxt"), "8500");
  EXPECT_TRUE(loggedSinceMark("unlocked levels  5"));
}

// The coins count up only where a window draws the game; the switch is put
// back after each case.
class CoinCount : public ResultScreen {
 public:
  // The switch is read as the screen starts.
  void openInWindowAfterEarning(int earned, int money) {
    LevelCompleteCoinCount::countsInWindow = true;
    openAfterCompleting(4, money, money, earned);
  }
  bool counting() { return component<LevelCompleteCoinCount>("CoinsTxt").counting(); }
  // The switch is static and would otherwise stay on for the tests that follow.
  ~CoinCount() override { LevelCompleteCoinCount::countsInWindow = false; }
};

TEST_F(CoinCount, CountsFromTheOldBalanceToTheNewAndEndsOnTheScreensWords) {
  openInWindowAfterEarning(1200, 8500);
  // The old balance is the new one less the earnings: 8500 - 1200 = 7300.
  EXPECT_EQ(text("CoinsTxt"), "7300");
  advance(0.5);
  const int halfway = std::stoi(text("CoinsTxt"));
  EXPECT_GT(halfway, 7300);
  EXPECT_LT(halfway, 8500);
  EXPECT_TRUE(counting());
  // At 1.1 s the count has ended, and the label holds the exact balance rather than a last step
  // near it.
  advance(0.6);
  EXPECT_EQ(text("CoinsTxt"), "8500");
  EXPECT_FALSE(counting());
  // A tick at each step and one as it lands.
  EXPECT_EQ(clicksPlayed(), LevelCompleteCoinCount::kSteps + 1);
}

TEST_F(CoinCount, NothingEarnedNothingCounted) {
  openInWindowAfterEarning(0, 8500);
  EXPECT_EQ(text("CoinsTxt"), "8500");
  EXPECT_FALSE(counting());
  EXPECT_EQ(clicksPlayed(), 0);
}

TEST_F(CoinCount, EarningsAboveTheBalanceCountFromNothing) {
  // 300 - 5000 is below zero, so the count starts at 0 instead of showing a negative balance.
  openInWindowAfterEarning(5000, 300);
  EXPECT_EQ(text("CoinsTxt"), "0");
  advance(1.1);
  EXPECT_EQ(text("CoinsTxt"), "300");
}

TEST_F(ResultScreen, WithoutAWindowTheCoinsAreFinalFromTheFirstFrame) {
  openAfterCompleting(4, 8500, 8500, 1200);
  EXPECT_EQ(text("CoinsTxt"), "8500");
  advance(0.5);
  EXPECT_EQ(text("CoinsTxt"), "8500");
  EXPECT_EQ(clicksPlayed(), 0);
}

TEST(CoinCountFigure, RunsEvenlyAndStaysBetweenItsEnds) {
  struct Case {
    int from, to;
    double fraction;
    int figure;
  };
  // The figure is from plus the fraction of the distance: 7300 + 0.25 * 1200 = 7600. Fractions
  // outside 0 to 1 are held to the nearer end, and the largest int must be reached without
  // overflowing.
  const Case cases[] = {{0, 100, 0.0, 0},
                        {0, 100, 0.5, 50},
                        {0, 100, 1.0, 100},
                        {0, 100, 2.0, 100},
                        {0, 100, -1.0, 0},
                        {7300, 8500, 0.25, 7600},
                        {0, 2147483647, 1.0, 2147483647}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelCompleteCoinCount::figureAt(c.from, c.to, c.fraction), c.figure)
        << c.from << " to " << c.to << " at " << c.fraction;
  }
}

// The fireworks fly, fade and burst again, also with the game clock held.
TEST_F(ResultScreen, CompleteFiresItsFireworksInRealTime) {
  openAfterCompleting(1, 1000, 1000);
  // The clock is stopped only after the screen has started, since a screen that opens on a stopped
  // clock sets it running again, as BothScreensSetTheGameClockRunning shows.
  world().time().setTimeScale(0.0f);
  auto spark = [&] { return object("Spark1_1").transform().localPosition(); };
  auto alpha = [&] { return object("Spark1_1").getComponent<Image>()->alpha(); };
  const glm::vec3 early = spark();
  const float earlyAlpha = alpha();
  advance(0.4);
  EXPECT_GT(glm::distance(spark(), early), 10.0f) << "the spark flies out";
  EXPECT_LT(alpha(), earlyAlpha) << "and fades";
  const glm::vec3 flying = spark();
  // One whole burst later the spark is at the same point of its flight, so it must be back near
  // the same place.
  advance(FireworkBursts::kBurstSeconds);
  EXPECT_LT(glm::distance(spark(), flying), 3.0f) << "burst after burst";
}

TEST_F(ResultScreen, FailedShowsBalanceAndScore) {
  store().setInt(keys::totalMoney, 42);
  store().setInt(keys::totalScore, 7000);
  openAfterFailing(2);
  EXPECT_EQ(text("CoinsTxt"), "42");
  EXPECT_EQ(text("TotalScoreTxt"), "7000");
}

TEST_F(ResultScreen, BothScreensSetTheGameClockRunning) {
  for (const char* screen : {"LevelComplete", "LevelFailed"}) {
    launch(screen);
    // Stopped before the first frame, as a level that ended while paused would leave it. Game time
    // above 0.4 after half a second shows that the screen restarts the clock almost at once.
    world().time().setTimeScale(0.0f);
    frame();
    advance(0.5);
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f) << screen;
    EXPECT_GT(world().time().time(), 0.4) << screen;
  }
}

TEST_F(ResultScreen, ReportThePageATenthOfASecondAfterOpening) {
  for (const char* screen : {"LevelComplete", "LevelFailed"}) {
    launch(screen);
    markLog();
    frame();  // the screen opens
    EXPECT_EQ(pageReports(), 0) << screen;
    // At 60 frames a second 0.1 s is six frames: five pass without a report and the sixth brings
    // it. The further second shows that it is not repeated.
    advance(5 * kFrame);
    EXPECT_EQ(pageReports(), 0) << screen;
    frame();  // 0.1 s after opening
    EXPECT_EQ(pageReports(), 1) << screen;
    advance(1.0);
    EXPECT_EQ(pageReports(), 1) << screen;
  }
}

TEST_F(ResultScreen, WithoutAnAdManagerThePageReportIsSkipped) {
  for (const char* screen : {"LevelFailed", "LevelComplete"}) {
    launchWithoutFramework(screen);
    LevelSelection::selectedLevel = 2;
    markLog();
    // Five times the delay of the report, so a late one would be seen as well.
    advance(0.5);
    EXPECT_EQ(pageReports(), 0) << screen;
  }
  EXPECT_EQ(errorCount(), 0) << errorText();
}

struct ContinueCase {
  int completedLevel;
  const char* leadsTo;
};

// Lets the test framework print a failing case as words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ContinueCase& c) {
  return out << "level " << c.completedLevel << " -> " << c.leadsTo;
}

// The parameter comes in through WithParamInterface because ResultScreen already derives from
// Test; TestWithParam would add a second Test base.
class ContinueAfterLevel : public ResultScreen,
                           public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueAfterLevel, LeadsToLevelSelectionUntilTheNinthLevel) {
  openAfterCompleting(GetParam().completedLevel, 1000, 1000);
  click("ContinueBtn");
  // The change comes 0.3 s after the click: at 0.29 s the screen is still there, at 0.31 s it has
  // gone.
  advance(0.29);
  EXPECT_EQ(scene(), "LevelComplete");
  advance(0.02);
  EXPECT_EQ(scene(), GetParam().leadsTo);
  EXPECT_EQ(LevelSelection::selectedLevel, GetParam().completedLevel + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ContinueAfterLevel,
                         ::testing::Values(ContinueCase{1, "LevelSelection"},
                                           ContinueCase{4, "LevelSelection"},
                                           ContinueCase{8, "LevelSelection"},
                                           ContinueCase{9, "CoasterSelection"},
                                           ContinueCase{14, "CoasterSelection"}));

TEST_F(ResultScreen, RetryRunsTheSameLevelThroughTheLoadingScreen) {
  openAfterFailing(3);
  click("RetryBtn");
  EXPECT_EQ(clicksPlayed(), 1);
  advance(0.29);
  EXPECT_EQ(scene(), "LevelFailed");
  advance(0.02);
  EXPECT_EQ(scene(), "Loading");
  EXPECT_EQ(Loading::nextlevel, "Level3");
  advance(1.0);
  EXPECT_EQ(scene(), "Level3");
}

TEST_F(ResultScreen, ReplayOpensTheNextLevelDirectly) {
  openAfterCompleting(5, 1000, 1000);
  // Replay opens the selected level, which is already the one after the completed level: 5 was
  // completed, so Level6 opens. It does so by the next frame, without the 0.3 s wait or the
  // loading screen.
  component<LevelComplete>().Replay();
  frame();
  EXPECT_EQ(scene(), "Level6");
}

TEST_F(ResultScreen, ButtonsSwingInFromEdgeOn) {
  openAfterCompleting(2, 1000, 1000);
  GameObject& button = object("ContinueBtn");
  // Turned by -90 degrees about the x axis the button is edge on. It holds that for 0.6 s, and by
  // 2.2 s it faces the player.
  EXPECT_NEAR(angleBetween(button.transform().localRotation(), quatFromEuler({-90.0f, 0, 0})), 0.0f,
              0.01f);
  advance(0.5);
  EXPECT_NEAR(angleBetween(button.transform().localRotation(), quatFromEuler({-90.0f, 0, 0})), 0.0f,
              0.01f)
      << "still waiting for its 0.6 s";
  advance(1.7);
  EXPECT_NEAR(angleBetween(button.transform().localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.01f);
}

TEST_F(ResultScreen, FailedMoreGamesSearchesTheStoreForThePublisher) {
  openAfterFailing(1);
  markLog();
  click("MoreGamesBtn");
  EXPECT_EQ(services().openedUrls(),
            (std::vector<std::string>{"market://search?q=pub:CoasterConductorStudio"}));
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"more games call here"}));
}

TEST_F(ResultScreen, CompleteMoreGamesNeedsTheAdManager) {
  launchWithoutFramework("LevelComplete");
  markLog();
  frame();
  click("MoreGamesBtn");
  EXPECT_TRUE(loggedSinceMark("more games call here"));
  // The log line comes even so; the missing manager costs one error that names it and throws
  // nothing.
  EXPECT_EQ(errorCount(), 1);
  EXPECT_NE(errorText().find("AdManager"), std::string::npos) << errorText();
}

TEST_F(ResultScreen, ShareOnlyLogsAndSoundOffSilencesEveryButton) {
  store().setInt(keys::soundKey, 1);
  openAfterCompleting(1, 0, 0);
  click("ShareBtn");
  EXPECT_TRUE(loggedSinceMark("share call here"));
  click("HomeBtn");
  click("ContinueBtn");
  EXPECT_EQ(clicksPlayed(), 0);
}

}  // namespace
}  // namespace cc::menutest
