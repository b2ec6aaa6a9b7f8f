/*
 * Covers the sound switch, the back key on each screen and the popup that asks before quitting.
 * The sound tests follow one stored key through the Settings component, the menu music and the
 * silent clicks on other screens. The back key tests are a table of scenes, targets and delays,
 * played by one body. The popup tests first make the device unreachable, because with a connection
 * the same key opens a different page.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "menus/ExitPopUp.h"
#include "menus/Loading.h"
#include "menus/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/KeyValueStore.h"
#include "social/WebViewController.h"
#include "state/SavedKeys.h"
#include "tests/unit/menus/MenuFixture.h"

namespace cc::menutest {
namespace {

class SoundSwitch : public MenuGame {
 public:
  Settings& settings() { return component<Settings>(); }
  bool musicPlaying() { return object("MenuSoundBg").getComponent<AudioSource>()->isPlaying(); }
  // The buttons change the scene 0.3 s after the click, so 0.35 s is enough to arrive on the next
  // screen.
  void leaveBy(const std::string& buttonName) {
    click(buttonName);
    advance(0.35);
  }
};

TEST_F(SoundSwitch, OffStaysOffAcrossScreensUntilSwitchedOn) {
  open("Settings");
  EXPECT_EQ(settings().shownFace(), "on");
  EXPECT_TRUE(musicPlaying());

  markLog();
  click("SoundSwitch");
  EXPECT_EQ(settings().shownFace(), "off");
  // 1 is stored for off and 0 for on; the face, the music and the key must agree after each
  // switch.
  EXPECT_EQ(store().getInt(keys::soundKey), 1);
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"current Sound Key1"}));
  EXPECT_FALSE(musicPlaying());

  leaveBy("BackBtn");
  ASSERT_EQ(scene(), "CoasterSelection");
  EXPECT_FALSE(musicPlaying());
  leaveBy("HomeBtn");
  ASSERT_EQ(scene(), "Menu");
  EXPECT_FALSE(musicPlaying());
  leaveBy("SettingsBtn");
  ASSERT_EQ(scene(), "Settings");
  EXPECT_EQ(settings().shownFace(), "off");
  EXPECT_FALSE(musicPlaying());
  // Counts over the whole walk through the screens, the presses of the switch included.
  EXPECT_EQ(clicksPlayed(), 0) << "every menu click is silent with the sound off";

  click("SoundSwitch");
  EXPECT_EQ(settings().shownFace(), "on");
  EXPECT_EQ(store().getInt(keys::soundKey), 0);
  EXPECT_TRUE(musicPlaying());
}

TEST_F(SoundSwitch, MusicOnRestartsTheMenuMusicFromItsBeginning) {
  open("Settings");
  advance(2.0);
  AudioSource& music = *object("MenuSoundBg").getComponent<AudioSource>();
  // The music must be well past its beginning, or the zero checked below would prove nothing.
  ASSERT_GT(music.time(), 1.5);
  settings().MusicOn();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_DOUBLE_EQ(music.time(), 0.0);
}

TEST_F(SoundSwitch, AnUnexpectedStoredValueLeavesBothFacesAsTheSceneHasThem) {
  store().setInt(keys::soundKey, 2);
  open("Settings");
  // Only 0 and 1 choose a face. With 2 neither is hidden, the value is logged, and the stored key
  // is not corrected.
  EXPECT_EQ(settings().shownFace(), "both");
  EXPECT_TRUE(loggedSinceMark("current Sound Key2"));
  EXPECT_EQ(store().getInt(keys::soundKey), 2);
}

TEST_F(SoundSwitch, SettingsButtonsMakeNoClick) {
  open("Settings");
  markLog();
  click("MoreGamesBtn");
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"more games call here"}));
  leaveBy("HomeBtn");
  // Home on this screen leads to the coaster selection, not to the main menu.
  EXPECT_EQ(scene(), "CoasterSelection");
  EXPECT_EQ(clicksPlayed(), 0);
}

struct BackKeyCase {
  const char* scene;
  const char* leadsTo;
  // Seconds from the key press to the change of scene; 0 means that it follows without a wait, and
  // then the check for staying is skipped.
  double after;
};

std::ostream& operator<<(std::ostream& out, const BackKeyCase& c) {
  return out << c.scene << " -> " << c.leadsTo;
}

class BackKey : public MenuGame, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKey, LeadsBackFromEachScreen) {
  const BackKeyCase& c = GetParam();
  open(c.scene);
  pressBack();
  if (c.after > 0.0) {
    // pressBack() has already played one frame. For 0.3 s, which is 18 frames, this makes 1 + 16 =
    // 17, one short of the change; the two frames below bring it to 19.
    advance(c.after - 2 * kFrame);
    EXPECT_EQ(scene(), c.scene);
  }
  advance(2 * kFrame);
  EXPECT_EQ(scene(), c.leadsTo);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey,
                         ::testing::Values(BackKeyCase{"CoasterSelection", "LevelSelection", 0.3},
                                           BackKeyCase{"LevelSelection", "CoasterSelection", 0.3},
                                           BackKeyCase{"Settings", "CoasterSelection", 0.3},
                                           BackKeyCase{"LevelComplete", "LevelSelection", 0.0},
                                           BackKeyCase{"LevelFailed", "LevelSelection", 0.0}));

// Offline, the main menu asks with the game's own exit popup; online the back
// key opens the web view's exit page instead.
class ExitPopUpOnMenu : public MenuGame {
 protected:
  // Runs before the test body, so the menu opens with the network already gone.
  void SetUp() override { services().setReachability(Reachability::NotReachable); }
};

TEST_F(ExitPopUpOnMenu, OnlineTheBackKeyOpensTheWebViewsExitPageInstead) {
  services().setReachability(Reachability::ViaLocalNetwork);
  open("Menu");
  pressBack();
  frame();
  EXPECT_FALSE(active("ExitInNoNet"));
  EXPECT_TRUE(WebViewController::instance.get()->showExitView);
}

TEST_F(ExitPopUpOnMenu, TheBackKeyOpensAndClosesIt) {
  open("Menu");
  pressBack();
  EXPECT_TRUE(active("ExitInNoNet"));
  pressBack();
  EXPECT_FALSE(active("ExitInNoNet"));
  advance(1.0);
  EXPECT_EQ(scene(), "Menu");
}

TEST_F(ExitPopUpOnMenu, NoClosesItWithoutAnythingElseAndYesQuits) {
  open("Menu");
  pressBack();
  markLog();
  click("NoBtn");
  EXPECT_FALSE(active("ExitInNoNet"));
  // Closing by No leaves no log line, not even from an ad or page report.
  EXPECT_TRUE(linesSinceMark().empty());
  EXPECT_FALSE(services().quitRequested());
  advance(1.0);
  EXPECT_EQ(scene(), "Menu");

  pressBack();
  click("YesBtn");
  EXPECT_TRUE(services().quitRequested());
  // The request must reach both the platform services and the world.
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(ExitPopUpOnMenu, TheBackKeyDoesNothingOnTheLoadingScreen) {
  // The target is set before the first frame, and the key is pressed while the load is still to
  // come.
  launch("Loading");
  Loading::nextlevel = "Level1";
  frame();
  pressBack();
  EXPECT_EQ(scene(), "Loading");
  EXPECT_EQ(errorCount(), 0) << errorText();
}

}  // namespace
}  // namespace cc::menutest
