// The window's command line, its played-in player actions, and the system
// services and pause rule it gives the game.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/EventScript.h"
#include "app/window/WindowOptions.h"
#include "app/window/WindowServices.h"
#include "level/GameManager.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Toasts.h"
#include "state/SceneNames.h"
#include "tests/unit/app/window/WindowFixture.h"

namespace cc {
namespace {

// Checks the window's front end from text to effect. takeWindowOptions splits the command line
// into window options and leftover arguments, and applyAdOptions carries the ad options into
// SimulatedAdNetworks. parseEventScript turns text into events that an EventPlayer hands out as
// SDL events when their time comes. Both parsers report trouble as text in `error`, which is empty
// on success. The last tests give WindowServices and pauseRideOnFocusLoss a test world and look at
// what changes in it.
TEST(WindowOptions, TakesItsOwnOptionsAndLeavesTheRest) {
  const WindowArguments taken =
      takeWindowOptions({"--seed", "4", "--screenshot", "menu.png", "--at=2.5", "--scene", "Menu",
                         "--windowed", "--events", "1 click 10 20", "--verbose"});
  ASSERT_EQ(taken.error, "");
  // What isn't the window's own keeps its order, so "4" still follows --seed. The values of the
  // window's options are taken along with them.
  EXPECT_EQ(taken.rest, (std::vector<std::string>{"--seed", "4", "--verbose"}));
  EXPECT_EQ(taken.options.screenshot, "menu.png");
  EXPECT_DOUBLE_EQ(taken.options.at, 2.5);
  EXPECT_EQ(taken.options.scene, "Menu");
  EXPECT_TRUE(taken.options.windowed);
  // No argument here asks for this by name; it follows from the other options given.
  EXPECT_TRUE(taken.options.fast());
  EXPECT_EQ(taken.options.events, "1 click 10 20");
  EXPECT_TRUE(takeWindowOptions({"--has-window"}).options.probe);
  EXPECT_FALSE(takeWindowOptions({"--no-shadows"}).options.shadows);
  EXPECT_TRUE(takeWindowOptions({"--report-scenes"}).options.reportScenes);
  EXPECT_FALSE(taken.options.reportScenes) << "the window's output stays quiet by default";
}

TEST(WindowOptions, SetTheAdNetworksFillForTheWindow) {
  SimulatedAdNetworks ads;
  applyAdOptions(takeWindowOptions({}).options, ads);
  EXPECT_TRUE(ads.fill(AdNetwork::Vendor, AdKind::RewardedVideo));
  EXPECT_GT(ads.loadSeconds(AdNetwork::AdMob, AdKind::Interstitial), 0.5)
      << "a network on a phone takes a while to fill";

  // The same networks are used throughout, so each call has to set the fill anew: none empties all
  // nine pairs here, and the call after it fills again whatever its list leaves out.
  applyAdOptions(takeWindowOptions({"--ads", "none"}).options, ads);
  for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::IronSource, AdNetwork::Vendor}) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
      EXPECT_FALSE(ads.fill(network, kind)) << adNetworkName(network) << " " << adKindName(kind);
    }
  }

  // A network alone in the list loses every kind of ad; with a kind after the colon it loses only
  // that one, so AdMob still fills interstitials.
  applyAdOptions(takeWindowOptions({"--ads-empty=ironsource,admob:video"}).options, ads);
  EXPECT_FALSE(ads.fill(AdNetwork::IronSource, AdKind::Banner));
  EXPECT_FALSE(ads.fill(AdNetwork::AdMob, AdKind::RewardedVideo));
  EXPECT_TRUE(ads.fill(AdNetwork::AdMob, AdKind::Interstitial));
  EXPECT_TRUE(ads.fill(AdNetwork::Vendor, AdKind::Interstitial));
}

TEST(WindowOptions, RefusesWhatItCantUse) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The first row has a good time but no screenshot to use it for. In the third, "-1" is read as
  // the value of --at despite its dash, and then refused as a time.
  const Case cases[] = {
      {{"--at", "3"}, "--at tells when to take a --screenshot; add --screenshot FILE"},
      {{"--screenshot", "a.png", "--at", "soon"}, "--at needs a time in seconds, got 'soon'"},
      {{"--screenshot", "a.png", "--at", "-1"}, "--at needs a time in seconds, got '-1'"},
      {{"--screenshot"}, "--screenshot needs a file path"},
      {{"--scene"}, "--scene needs a scene name"},
      {{"--windowed=yes"}, "--windowed takes no value"},
      {{"--report-scenes=all"}, "--report-scenes takes no value"},
      {{"--events", "2 jump"}, "--events: '2 jump': unknown action 'jump'"},
      {{"--ads", "some"}, "--ads takes none or all, got 'some'"},
      {{"--ads-empty"}, "--ads-empty needs a list of networks, e.g. admob,vendor:video"},
      {{"--ads-empty", "admob,unity"},
       "--ads-empty: the network must be admob, ironsource or vendor, got 'unity'"},
      {{"--ads-empty", "vendor:popup"},
       "--ads-empty: the kind of ad must be interstitial, video or banner, got 'popup'"},
  };
  for (const Case& c : cases) EXPECT_EQ(takeWindowOptions(c.arguments).error, c.error);
}

TEST(EventScript, ReadsActionsInTimeOrderAndReportsTheFirstBadOne) {
  // Semicolons and line breaks both separate events. The times are written 3, 1, 2, 2.5, 9 and
  // sorted to 1, 2, 2.5, 3, 9, which puts Escape at index 3.
  const EventScript script =
      parseEventScript("3 key Escape; 1 click 640 360\n2 keydown Up; 2.5 screenshot a.png; 9 quit");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events[0].kind, ScriptedEvent::Kind::Click);
  EXPECT_EQ(script.events[0].point, glm::vec2(640.0f, 360.0f));
  EXPECT_EQ(script.events[3].argument, "Escape");
  struct Bad {
    const char* text;
    const char* error;
  };
  const Bad bad[] = {
      {"soon click 1 2", "'soon click 1 2': 'soon' is not a time in seconds"},
      {"1 click 1", "'1 click 1': click needs a point: X Y"},
      {"1 key NoSuchKey", "'1 key NoSuchKey': unknown key 'NoSuchKey'"},
      {"1 quit now", "'1 quit now': unexpected 'now'"},
      {"1 screenshot", "'1 screenshot': screenshot needs a file"},
      // A time that never comes due would hold back every event after it.
      {"nan key Escape", "'nan key Escape': 'nan' is not a time in seconds"},
      {"inf quit", "'inf quit': 'inf' is not a time in seconds"},
      // Past what a pixel position can hold.
      {"1 click 1e30 0", "'1 click 1e30 0': click point 1e30 0 is too far outside the window"},
      {"1 move 0 -nan", "'1 move 0 -nan': move needs a point: X Y"},
  };
  // One bad event leaves the whole script empty, so nothing of it is played in part.
  for (const Bad& b : bad) {
    const EventScript parsed = parseEventScript(b.text);
    EXPECT_EQ(parsed.error, b.error);
    EXPECT_TRUE(parsed.events.empty());
  }
}

TEST(EventScript, ClicksLastAFrameAndFollowTheWindowSize) {
  // Click points are in the 1280x720 reference size. In a window of 640x360 both coordinates are
  // halved, so 640, 360 lands on 320, 180.
  EventPlayer player(parseEventScript("1 click 640 360; 1 key Up; 2 screenshot shot.png; 3 quit"));
  const glm::vec2 window{640.0f, 360.0f};
  EXPECT_TRUE(player.take(0.5, window, 1).events.empty());
  const EventPlayer::Due now = player.take(1.0, window, 1);
  // The click makes two events, a move to the point and then the press; the key event due at the
  // same time follows in script order.
  ASSERT_EQ(now.events.size(), 3u);
  EXPECT_EQ(now.events[0].type, static_cast<Uint32>(SDL_MOUSEMOTION));
  EXPECT_EQ(now.events[1].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
  EXPECT_EQ(now.events[1].button.x, 320) << "reference points scale to the window";
  EXPECT_EQ(now.events[1].button.y, 180);
  EXPECT_EQ(now.events[2].key.keysym.sym, SDLK_UP);
  // The script names no releases: the player adds them on the next take, so that button and key
  // are down for one frame.
  const EventPlayer::Due next = player.take(1.02, window, 1);
  ASSERT_EQ(next.events.size(), 2u);
  EXPECT_EQ(next.events[0].type, static_cast<Uint32>(SDL_MOUSEBUTTONUP));
  EXPECT_EQ(next.events[1].type, static_cast<Uint32>(SDL_KEYUP));
  EXPECT_EQ(player.take(2.0, window, 1).screenshots, std::vector<std::string>{"shot.png"});
  // The quit at 3 is still to come; the player is finished only once its last event has been
  // handed out.
  EXPECT_FALSE(player.finished());
  EXPECT_TRUE(player.take(3.0, window, 1).quit);
  EXPECT_TRUE(player.finished());
}

using ServicesTest = test::WindowWorldTest;

TEST_F(ServicesTest, StoreLinksOpenTheStorePageAndToastsShow) {
  // There is no SDL window behind these services, so what they do shows only in the world attached
  // next and in what they remember.
  WindowServices window(nullptr);
  window.attach(&world());
  // A store link is noted like any opened address, and it also writes a log line and brings up the
  // store page inside the game.
  window.openUrl("market://details?id=com.coasterconductor.game");
  EXPECT_EQ(window.openedUrls(),
            std::vector<std::string>{"market://details?id=com.coasterconductor.game"});
  EXPECT_EQ(log().lines().back().text,
            "Store page opened: market://details?id=com.coasterconductor.game");
  EXPECT_TRUE(world().system<SocialClients>().appStore().isShowing());
  window.toast("Video not ready to display");
  ASSERT_EQ(world().system<Toasts>().shown().size(), 1u);
  EXPECT_EQ(world().system<Toasts>().shown()[0].text, "Video not ready to display");
  window.setFullScreen(true);
  EXPECT_TRUE(window.isFullScreen()) << "without a window, remembered";
  EXPECT_FALSE(window.quitRequested());
  // Quitting only records the request, which can then be read back; nothing is closed here.
  window.quit();
  EXPECT_TRUE(window.quitRequested());
}

// A level is told by what its scene holds, a GameManager, not by its name.
class FocusPauseTest : public test::WindowWorldTest {
 protected:
  FocusPauseTest() {
    registerClass<GameManager>();
    // Shared by a scene with a level's name and one without, while Level7 below has the name but
    // no GameManager. Name and content can thus be told apart.
    const auto withReferee = [](World& w) {
      w.createObject("GameManager").addComponent<GameManager>();
    };
    scenes().add("Level3", withReferee);
    scenes().add("Ride", withReferee);
    scenes().add(scenenames::kLevelSelection, [](World&) {});
    scenes().add("Level7", [](World&) {});
  }
  // These are static and outlive the fixture's world. Left set, they would carry one test's ride,
  // and a pointer to its GameManager, into the next test.
  ~FocusPauseTest() override {
    GameManager::gameIsActive = false;
    GameManager::gameIsPause = false;
    GameManager::_instance = nullptr;
  }
};

TEST_F(FocusPauseTest, PausesOnlyARideUnderWay) {
  struct Case {
    const char* scene;
    bool active;
    bool paused;
    bool presses;
    const char* why;
  };
  // Only the first two rows expect a press: the scene holds a GameManager, the ride is active and
  // it isn't paused. Each other row breaks one of these conditions.
  const Case cases[] = {
      {"Level3", true, false, true, "a ride under way"},
      {"Ride", true, false, true, "a level by what it holds, whatever its name"},
      {"Level3", false, false, false, "the opening shot or a result is on"},
      {"Level3", true, true, false, "already paused: the back key would resume"},
      {"LevelSelection", true, false, false, "a menu, whatever the flag says"},
      {"Level7", true, false, false, "a level's name without a level in it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    world().openScene(scenes().indexOf(c.scene));
    frame();  // the referee starts
    // Set after the frame above, so that nothing the GameManager does on starting can overwrite
    // the case's values.
    GameManager::gameIsActive = c.active;
    GameManager::gameIsPause = c.paused;
    // The function doesn't set the pause itself: it presses the back key, which shows in the input
    // on the next frame, where the level answers it.
    EXPECT_EQ(pauseRideOnFocusLoss(world()), c.presses);
    frame();
    EXPECT_EQ(world().input().backKeyDown(), c.presses);
    // In the row that is already paused no press is sent and the pause stays; in the rows with a
    // press it goes from false to true.
    EXPECT_EQ(GameManager::gameIsPause, c.paused || c.presses) << "the level's own pause";
  }
}

}  // namespace
}  // namespace cc
