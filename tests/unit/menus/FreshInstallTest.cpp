#include <gtest/gtest.h>

#include "menus/CoasterSlection.h"
#include "menus/ExitPopUp.h"
#include "menus/LevelSelection.h"
#include "menus/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

using FreshInstall = MenuGame;

TEST_F(FreshInstall, TheStartSceneOpensTheMenuAtTheEndOfItsFirstFrame) {
  launch();
  EXPECT_EQ(world().sceneIndex(), 0);
  frame();
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(world().sceneIndex(), 1);
  // The start scene's object lives on.
  EXPECT_TRUE(world().find("AppRoot"));
}

TEST_F(FreshInstall, LeavesFullScreenOnceAndComesBackASecondLater) {
  launch();
  EXPECT_EQ(services().calls(), (std::vector<std::string>{"setFullScreen false"}));
  advance(0.98);
  EXPECT_EQ(services().calls().size(), 1u);
  EXPECT_TRUE(store().getInt(keys::enableFullScreen) == 0);
  advance(0.05);
  EXPECT_EQ(services().calls(),
            (std::vector<std::string>{"setFullScreen false", "setFullScreen true"}));
  EXPECT_EQ(store().getInt(keys::enableFullScreen), 1);

  launch();
  advance(2.0);
  EXPECT_EQ(services().calls().size(), 2u) << "a second launch must not toggle the screen";
}

TEST_F(FreshInstall, OpensLevelOneOnlyOwnsTheFirstCoasterAndHasTheSoundOn) {
  open("LevelSelection");
  EXPECT_EQ(store().getInt(keys::unlockLevels), 1);
  EXPECT_FALSE(active("LevelLock1"));
  for (int level = 2; level <= 15; ++level) {
    EXPECT_TRUE(active("LevelLock" + std::to_string(level))) << level;
  }
  EXPECT_EQ(text("CoinsTxt"), "0");

  open("CoasterSelection");
  EXPECT_EQ(store().getString(keys::coaster(1)), "unlock");
  EXPECT_FALSE(active("CartLock1"));
  for (int coaster = 2; coaster <= 6; ++coaster) {
    EXPECT_TRUE(active("CartLock" + std::to_string(coaster))) << coaster;
    EXPECT_FALSE(store().hasKey(keys::coaster(coaster))) << coaster;
  }
  EXPECT_EQ(CoasterSlection::currentCoaster, 1);

  open("Settings");
  EXPECT_EQ(component<Settings>().shownFace(), "on");
  EXPECT_TRUE(loggedSinceMark("current Sound Key0"));
}

TEST_F(FreshInstall, EveryScreenOpensWithoutAdManagerOrBanner) {
  for (const char* screen : {"Menu", "LevelSelection", "CoasterSelection", "Settings",
                             "LevelComplete", "LevelFailed", "Loading"}) {
    open(screen);
    advance(3.0);
  }
  EXPECT_EQ(errorCount(), 0) << errorText();
  EXPECT_FALSE(AdManager::instance);
  EXPECT_FALSE(bannerAd::instance);
}

TEST_F(FreshInstall, ExitPopUpStartsHidden) {
  open("Menu");
  ASSERT_TRUE(ExitPopUp::instance);
  EXPECT_FALSE(active("ExitInNoNet"));
}

}  // namespace
}  // namespace cc::menutest
