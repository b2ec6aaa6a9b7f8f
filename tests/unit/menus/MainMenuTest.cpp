/*
 * Plays the main menu as a player would and checks its opening animation, quit page, buttons,
 * loading bar and log lines. Each test opens the scene through MenuGame, acts with click() or by
 * calling the MainMenu component directly, and then moves the clock to see what follows at once
 * and what follows later. The animation checks depend on the order of the advance() calls, since
 * their times add up from the opening of the scene.
 */
#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "platform/core/Math.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "state/SavedKeys.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

class MainMenuScreen : public MenuGame {
 public:
  MainMenu& menu() { return component<MainMenu>(); }
  // The quit page is shown and hidden by its scale: 0 is closed, 1 is open.
  float quitPageScale() { return object("QuitPage").transform().localScale().x; }
  float groupAlpha(const std::string& name) {
    return object(name).getComponent<CanvasGroup>()->alpha();
  }
  // Angle in degrees from the identity rotation, in which the buttons come to rest; 90 means edge
  // on and so not visible.
  float turnFromDesigned(const std::string& name) {
    return angleBetween(object(name).transform().localRotation(), glm::quat(1, 0, 0, 0));
  }
};

TEST_F(MainMenuScreen, OpensWithTheTitleDropAndTheButtonFlip) {
  open("Menu");
  EXPECT_FLOAT_EQ(quitPageScale(), 0.0f);
  EXPECT_FLOAT_EQ(object("Title").transform().position().y, 152.0f);
  EXPECT_NEAR(turnFromDesigned("PlayBtn"), 90.0f, 0.01f);

  advance(1.0);
  EXPECT_NEAR(object("Title").transform().position().y, 0.0f, 1e-3f);
  // The clock is now at about 1.45 s, just short of the flip. The three faded buttons are still
  // clear at 2.45 s and opaque at 2.55 s, and by 3.05 s the flip has ended.
  advance(0.45);
  EXPECT_NEAR(turnFromDesigned("SettingsBtn"), 90.0f, 0.01f) << "the flip waits 1.5 s";
  EXPECT_FLOAT_EQ(groupAlpha("LeaderboardBtn"), 0.0f);
  advance(1.0);
  EXPECT_FLOAT_EQ(groupAlpha("MoreGamesBtn"), 0.0f);
  advance(0.1);
  for (const char* name : {"MoreGamesBtn", "AchievementsBtn", "LeaderboardBtn"}) {
    EXPECT_FLOAT_EQ(groupAlpha(name), 1.0f) << name;
  }
  advance(0.5);
  for (const char* name : {"PlayBtn", "SettingsBtn", "QuitBtn"}) {
    EXPECT_NEAR(turnFromDesigned(name), 0.0f, 0.01f) << name;
  }
}

TEST_F(MainMenuScreen, TheQuitPageOpensClosesAndQuits) {
  open("Menu");
  click("QuitBtn");
  EXPECT_FLOAT_EQ(quitPageScale(), 1.0f);
  click("QuitNoBtn");
  EXPECT_FLOAT_EQ(quitPageScale(), 0.0f);
  EXPECT_FALSE(services().quitRequested());
  // A whole second passes to show that answering No has no delayed effect either.
  advance(1.0);
  EXPECT_EQ(scene(), "Menu");
  click("QuitBtn");
  click("QuitYesBtn");
  EXPECT_TRUE(services().quitRequested());
}

struct MenuButton {
  const char* name;
  const char* line;  // what it writes, if anything
};

TEST_F(MainMenuScreen, EveryButtonClicksWithTheSoundOnAndNoneWithItOff) {
  const std::vector<MenuButton> buttons{{"PlayBtn", nullptr},
                                        {"SettingsBtn", nullptr},
                                        {"MoreGamesBtn", "more games call here"},
                                        {"AchievementsBtn", "achivement call here"},
                                        {"LeaderboardBtn", "leaderboard call here"}};
  // The stored key is inverted: 0 means sound on, 1 means sound off.
  for (int soundKey : {0, 1}) {
    store().setInt(keys::soundKey, soundKey);
    for (const MenuButton& b : buttons) {
      // The menu is opened afresh for every button, so that a scene change begun by one click
      // cannot reach the next.
      open("Menu");
      markLog();
      const long before = clicksPlayed();
      click(b.name);
      EXPECT_EQ(clicksPlayed() - before, soundKey == 0 ? 1 : 0) << b.name << " " << soundKey;
      // The ad manager's forwarders may write a line of their own.
      if (b.line) {
        EXPECT_TRUE(loggedSinceMark(b.line)) << b.name;
      }
    }
  }
  EXPECT_EQ(errorCount(), 0) << errorText();
}

TEST_F(MainMenuScreen, FillAmountValueFillsTheBarAndStartsLoadingWhenFull) {
  open("Menu");
  markLog();
  menu().FillAmountValue(0.5f);
  // The whole list is compared, so the call may write these two lines and no others.
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"in", "0.5"}));
  EXPECT_FLOAT_EQ(object("LoadingBg").getComponent<Image>()->fillAmount(), 0.5f);
  // Half full must not start a load, even with time to finish one.
  advance(1.0);
  EXPECT_EQ(scene(), "Menu");

  menu().FillAmountValue(1.0f);
  // The menu has no loading controller to keep the load: a scene error, but
  // the load goes on.
  EXPECT_EQ(errorCount(), 1) << errorText();
  advance(1.0);
  EXPECT_EQ(scene(), "LevelSelection");
}

TEST_F(MainMenuScreen, AuthenticationFailuresAreLogged) {
  open("Menu");
  markLog();
  menu().HandleauthenticationFailedEvent("no network");
  menu().HandleauthenticationSucceededEvent("player");
  // The success handler is called too, but leaves no line; the exact list proves it.
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"Authentication failed :: no network"}));
}

}  // namespace
}  // namespace cc::menutest
