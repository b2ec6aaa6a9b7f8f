/*
 * Checks the level selection screen: which levels are open, what a tap on one does, and how the
 * strip of pages moves. The stored unlock count decides between two paths. A tap on an open level
 * sets selectedLevel, fades out and passes through the Loading scene, while a tap on a locked one
 * leaves the scene and selection alone and shows a short refusal. Exact log lines pin the path
 * taken, so rewording a log message breaks these tests.
 */
#include <gtest/gtest.h>

#include "menus/LevelSelection.h"
#include "menus/LoadCurrentLevel.h"
#include "menus/Loading.h"
#include "menus/LockedLevelNudge.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

class LevelScreen : public MenuGame {
 public:
  void openWithLevelsOpen(int unlocked) {
    store().setInt(keys::unlockLevels, unlocked);
    open("LevelSelection");
    // The ad networks answer the screen's video request in the next frames.
    advance(0.5);
    markLog();
  }
  LevelSelection& screen() { return component<LevelSelection>(); }
};

TEST_F(LevelScreen, OpensTheLevelsUpToTheStoredOne) {
  openWithLevelsOpen(4);
  for (int level = 1; level <= 15; ++level) {
    // The stored number is the highest open level: with 4 stored, level 4 has no lock and level 5
    // has one.
    EXPECT_EQ(active("LevelLock" + std::to_string(level)), level > 4) << level;
  }
}

TEST_F(LevelScreen, ShowsTheCoinBalanceAndTheTimeScale) {
  store().setInt(keys::totalMoney, 12345);
  // Uses launch() so that time can be stopped before the frame whose log line is checked.
  launch("LevelSelection");
  world().time().setTimeScale(0.0f);
  markLog();
  frame();
  EXPECT_EQ(text("CoinsTxt"), "12345");
  EXPECT_TRUE(loggedSinceMark("time 0"));
}

TEST_F(LevelScreen, ATapOnALockedLevelIsRefused) {
  openWithLevelsOpen(4);
  tap("LevelBtn5");
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"MouseDownnnnnnnnnnn", "Locked"}));
  advance(1.0);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(LevelSelection::selectedLevel, 0);
  // A clear overlay shows that no fade to another scene has begun.
  EXPECT_LT(object(names::kFadeOverlay).getComponent<Image>()->alpha(), 0.01f);
}

// The refusal shows: the lock rattles and a note names the level to finish,
// then both settle; an open level shows neither.
TEST_F(LevelScreen, ATapOnALockedLevelRattlesItsLockAndNamesTheLevelThatOpensIt) {
  openWithLevelsOpen(4);
  EXPECT_FALSE(active("LockedNote6"));
  tap("LevelBtn6");
  // The refusal is sampled three times: in mid-rattle at 0.1 s, at 0.6 s with the lock back at
  // exactly zero, and at 2.1 s with the note gone too.
  advance(0.1);
  EXPECT_TRUE(component<LockedLevelNudge>("LevelBtn6").shaking());
  EXPECT_NE(object("LevelLock6").transform().localPosition().x, 0.0f);
  EXPECT_TRUE(active("LockedNote6"));
  EXPECT_EQ(text("LockedNote6"), "Finish level 5 first");
  advance(0.5);
  EXPECT_EQ(object("LevelLock6").transform().localPosition().x, 0.0f) << "back in its place";
  advance(1.5);
  EXPECT_FALSE(active("LockedNote6"));
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"MouseDownnnnnnnnnnn", "Locked"}))
      << "nothing of the refusal changes";

  tap("LevelBtn4");
  frame();
  EXPECT_FALSE(component<LockedLevelNudge>("LevelBtn4").shaking());
  EXPECT_FALSE(active("LockedNote4"));
}

TEST_F(LevelScreen, ATapOnAnOpenLevelGoesThroughTheLoadingScreenWithoutAClick) {
  openWithLevelsOpen(4);
  advance(1.0);
  tap("LevelBtn3");
  EXPECT_EQ(linesSinceMark(),
            (std::vector<std::string>{"MouseDownnnnnnnnnnn", "gamobjec 3", "Level3"}));
  EXPECT_EQ(LevelSelection::selectedLevel, 3);
  EXPECT_EQ(clicksPlayed(), 0);
  // The tap came in with the frame just played.
  advance(0.27);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_GT(object(names::kFadeOverlay).getComponent<Image>()->alpha(), 0.85f);
  advance(0.03);
  EXPECT_EQ(scene(), "Loading");
  // The level's name is handed over in the static nextlevel, which the Loading scene then opens.
  EXPECT_EQ(Loading::nextlevel, "Level3");
  advance(1.0);
  EXPECT_EQ(scene(), "Level3");
}

TEST_F(LevelScreen, PagingStopsAtTheFirstAndLastPage) {
  openWithLevelsOpen(1);
  LevelSelection& levels = screen();
  // Already on page 0, so the index must stay at 0 although the call is still logged.
  levels.preLevels();
  EXPECT_EQ(levels.indx, 0);
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"pre"}));
  // Three pages have indexes 0 to 2; the third press has nowhere to go.
  for (int press = 0; press < 3; ++press) click("NextBtn");
  EXPECT_EQ(levels.indx, 2);
  click("PrevBtn");
  EXPECT_EQ(levels.indx, 1);
}

TEST_F(LevelScreen, TheStripGlidesToThePageShownAndRestsThere) {
  openWithLevelsOpen(1);
  GameObject& strip = object("AllLevels");
  const std::vector<float> pages = component<LevelSelection>().posses;
  ASSERT_EQ(pages.size(), 3u);
  click("NextBtn");
  click("NextBtn");
  advance(0.4);
  const float halfway = strip.transform().localPosition().x;
  // Positions fall from page to page as the strip moves left, so part-way to the last page lies
  // below pages[1] and above pages[2].
  EXPECT_LT(halfway, pages[1]);
  EXPECT_GT(halfway, pages[2]);
  advance(0.5);
  // The strip must land on the page's position, not just come near it, and the further second
  // shows that it doesn't drift or overshoot later.
  EXPECT_FLOAT_EQ(strip.transform().localPosition().x, pages[2]);
  advance(1.0);
  EXPECT_FLOAT_EQ(strip.transform().localPosition().x, pages[2]);
  click("PrevBtn");
  advance(1.0);
  EXPECT_FLOAT_EQ(strip.transform().localPosition().x, pages[1]);
}

TEST_F(LevelScreen, SelectCurrentLevelOnlyLogs) {
  openWithLevelsOpen(1);
  screen().SelectCurrentLevel();
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"Select"}));
}

}  // namespace
}  // namespace cc::menutest
