/*
 * Drives the menus from a store with nothing saved and checks what a first run shows, pays and
 * writes. Tests start the game with launch(), or go straight to one screen with open(), then move
 * the clock with advance() and read the scene, the log and the store. The store outlives a second
 * launch() within a test, which is how first-run effects are told apart from those of later runs.
 * Timed events are pinned by checking just before and just after they are due.
 */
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

TEST_F(FreshInstall, TheStartSceneOffersTheWelcomeGiftAndOpensTheMenuOnceItCloses) {
  launch();
  EXPECT_EQ(world().sceneIndex(), 0);
  // Ten seconds is longer than the wait of about eight that follows the claim, so still being on
  // scene 0 shows that the wait doesn't start while the gift page is up.
  advance(10.0);
  EXPECT_EQ(world().sceneIndex(), 0) << "the menu waits for the gift page";
  ASSERT_TRUE(world().find("WelcomeGiftPage"));
  click("ClaimBtn");
  EXPECT_EQ(store().getInt(keys::totalMoney), coasterFrameworkSettings().welcomeGiftCoins);
  // No menu picture on a fresh install without the configuration: the wait.
  advance(7.9);
  EXPECT_EQ(world().sceneIndex(), 0);
  // 7.9 s plus 0.2 s: the menu has to open between 7.9 and 8.1 seconds after the claim.
  advance(0.2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(world().sceneIndex(), 1);
  // The start scene's objects live on; the gift page stays closed.
  EXPECT_TRUE(world().find("AppRoot"));
  EXPECT_TRUE(world().find("AdManager"));
  EXPECT_FALSE(world().find("WelcomeGiftPage"));
  EXPECT_EQ(errorCount(), 0) << errorText();
}

TEST_F(FreshInstall, ALaterLaunchOpensTheMenuAfterTheWaitWithoutAGift) {
  launch();
  frame();
  click("ClaimBtn");
  // The same store with a second start: the balance checked at the end is still one gift, so
  // nothing was paid again.
  launch();
  advance(7.9);
  EXPECT_EQ(world().sceneIndex(), 0);
  EXPECT_FALSE(world().find("WelcomeGiftPage"));
  advance(0.2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(store().getInt(keys::totalMoney), coasterFrameworkSettings().welcomeGiftCoins);
}

TEST_F(FreshInstall, LeavesFullScreenOnceAndComesBackASecondLater) {
  launch();
  EXPECT_EQ(services().calls(), (std::vector<std::string>{"setFullScreen false"}));
  // 0.98 s is just short of the second and the next step ends at 1.03 s, so the switch back must
  // fall between the two.
  advance(0.98);
  EXPECT_EQ(services().calls().size(), 1u);
  EXPECT_TRUE(store().getInt(keys::enableFullScreen) == 0);
  advance(0.05);
  EXPECT_EQ(services().calls(),
            (std::vector<std::string>{"setFullScreen false", "setFullScreen true"}));
  EXPECT_EQ(store().getInt(keys::enableFullScreen), 1);

  launch();
  // Two seconds would be enough for both switches to happen again; the call list carries over from
  // the first launch, so it must stay at two.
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
    // A locked coaster has no key at all on a fresh install, so code reading ownership must take a
    // missing value as locked.
    EXPECT_FALSE(store().hasKey(keys::coaster(coaster))) << coaster;
  }
  EXPECT_EQ(CoasterSlection::currentCoaster, 1);

  open("Settings");
  EXPECT_EQ(component<Settings>().shownFace(), "on");
  // The logged 0 goes with the "on" face: a zero sound key means the sound is on.
  EXPECT_TRUE(loggedSinceMark("current Sound Key0"));
}

TEST_F(FreshInstall, EveryScreenOpensStraightAwayWithTheFrameworkAsAfterALaunch) {
  for (const char* screen : {"Menu", "LevelSelection", "CoasterSelection", "Settings",
                             "LevelComplete", "LevelFailed", "Loading"}) {
    open(screen);
    ASSERT_TRUE(AdManager::instance) << screen;
    EXPECT_TRUE(AdManager::instance.get()->IsMenuLoaded) << screen;
    EXPECT_TRUE(bannerAd::instance) << screen;
    // Three seconds give a late gift page or a jump back to the start scene time to show up.
    advance(3.0);
    EXPECT_FALSE(world().find("WelcomeGiftPage")) << screen;
    EXPECT_NE(scene(), "Start") << screen;
  }
  EXPECT_EQ(errorCount(), 0) << errorText();
  // Each of the seven runs counted as a launch.
  EXPECT_EQ(store().getInt(keys::sessionCount), 7);
  EXPECT_FALSE(store().hasKey(keys::totalMoney)) << "no welcome gift was paid";
}

TEST_F(FreshInstall, EveryScreenOpensWithoutAdManagerOrBanner) {
  for (const char* screen : {"Menu", "LevelSelection", "CoasterSelection", "Settings",
                             "LevelComplete", "LevelFailed", "Loading"}) {
    launchWithoutFramework(screen);
    advance(3.0);
  }
  EXPECT_EQ(errorCount(), 0) << errorText();
  EXPECT_FALSE(AdManager::instance);
  EXPECT_FALSE(bannerAd::instance);
}

TEST_F(FreshInstall, ExitPopUpStartsHidden) {
  open("Menu");
  ASSERT_TRUE(ExitPopUp::instance);
  // The popup's instance exists while its page is inactive, so other code can reach it before it
  // has been shown.
  EXPECT_FALSE(active("ExitInNoNet"));
}

}  // namespace
}  // namespace cc::menutest
