/*
 * Plays short scripts against the demonstration scenes Start and Menu, and checks how many
 * expectations held and what was printed, which fixes the wording of messages as well as the
 * runner's behaviour. A script that should succeed goes through expectAllHeld; one meant to fail
 * has its messages compared, and the number after t.scn is the line within the script. The app and
 * its store are made anew for each test, but two plays within one test share them. Steps and
 * expectations that look into a scene need `launch` first, and a scene's start needs a frame after
 * that.
 */
#include <gtest/gtest.h>

#include "tests/unit/app/headless/RunnerTestSupport.h"

namespace cc {
namespace {

// ---------------------------------------------------------------- launching and time

TEST_F(RunnerTest, LaunchDeliversAwakeAtOnceAndStartWithTheFirstFrame) {
  // Awake's line is already in the log when `launch` ends, while the title line is written by the
  // first frame, so the log is tested for it on both sides of `frames 1`.
  expectAllHeld(play("launch\n"
                     "expect log \"Splash awake\"\n"
                     "expect no-log \"Coaster Conductor\"\n"
                     "frames 1\n"
                     "expect log \"Coaster Conductor\"\n"
                     "expect scene Start\n"),
                4);
}

TEST_F(RunnerTest, ASetRightAfterLaunchLandsBeforeTheSceneStarts) {
  // The greeting is read when the scene starts, so a `set` between `launch` and the first frame
  // reaches both the title and the log. The -1 turns off the automatic countdown: three seconds
  // pass and Countdown stays inactive.
  expectAllHeld(play("launch Menu\n"
                     "set DemoMenu.greeting \"Hello there\"\n"
                     "set DemoMenu.autoStartSeconds -1\n"
                     "frames 1\n"
                     "expect text Title \"Hello there\"\n"
                     "expect log \"Hello there\"\n"
                     "advance 3\n"
                     "expect no-log \"Countdown 3\"\n"
                     "expect active Countdown false\n"),
                4);
}

// The splash starts in frame 1 and loads the menu one game second later, so
// the menu is there after frame fps + 1: advance must run round(s * fps)
// frames of 1/fps seconds.
struct AdvanceCase {
  int fps;
  // Kept as text and pasted into the script, so the parser gets exactly 1.005 or 1.01, with no
  // conversion by the test in between.
  const char* seconds;
  const char* scene;
};

class RunnerAdvance : public RunnerTest, public testing::WithParamInterface<AdvanceCase> {};

TEST_P(RunnerAdvance, RunsWholeFramesOfOneOverFps) {
  const AdvanceCase& c = GetParam();
  expectAllHeld(play("fps " + std::to_string(c.fps) + "\nlaunch\nadvance " + c.seconds +
                     "\nexpect scene " + c.scene + "\n"),
                1);
}

// The menu needs frame 61 at 60 fps and frame 31 at 30 fps. So 60.3 must go down to 60 and stay in
// Start, while 60.6 goes up to 61, and 1.02 s at 30 fps is 30.6 frames, which becomes 31. Cutting
// off the fraction would fail the 60.6 case, and rounding up would fail the 60.3 case.
INSTANTIATE_TEST_SUITE_P(Rates, RunnerAdvance,
                         testing::Values(AdvanceCase{60, "1", "Start"},
                                         AdvanceCase{60, "1.005", "Start"},  // 60.3 frames
                                         AdvanceCase{60, "1.01", "Menu"},    // 60.6 frames
                                         AdvanceCase{30, "1", "Start"},
                                         AdvanceCase{30, "1.02", "Menu"}));

TEST_F(RunnerTest, InputStepsRunExactlyOneFrame) {
  // 60 frames of splash, then the frame that delivers the key loads the menu.
  expectAllHeld(play("launch\nadvance 1\nback\nexpect scene Menu\n"), 1);
  // The 59 frames and the one that `back` runs make 60, one short of the menu. A step that ran two
  // frames would load it here, and one that ran none would fail the play above.
  expectAllHeld(play("launch\nframes 59\nback\nexpect scene Start\n"), 1);
}

TEST_F(RunnerTest, UntilRunsFramesUntilTheExpectationHolds) {
  // An `until` that comes true counts as one passed expectation, however many frames it took. The
  // word `expect` may follow it or be left out.
  expectAllHeld(play("launch\n"
                     "until scene Menu within 2\n"
                     "expect log \"Loading the menu\"\n"
                     "until expect text Countdown \"3\" within 1.1\n"),
                3);
}

TEST_F(RunnerTest, UntilReportsWhatItSawLast) {
  const Played played = play(
      "launch Menu\n"
      "set DemoMenu.autoStartSeconds -1\n"
      "until scene Start within 0.5\n");
  // With no `fps` line, 0.5 s is 30 frames. The message ends with what was seen when the time ran
  // out.
  EXPECT_EQ(played.output,
            "t.scn:3: until scene Start within 0.5: still not so after 0.5 s (30 frames): "
            "saw Menu\n");
  EXPECT_EQ(played.result.failed, 1);
}

// ---------------------------------------------------------------- the log cursor

TEST_F(RunnerTest, ExpectLogLooksOnlyPastTheLastMatch) {
  const Played played = play(
      "launch Menu\n"
      "set DemoMenu.autoStartSeconds 0\n"
      "advance 5\n"
      "expect log \"Countdown 2\"\n"
      "expect log \"Countdown 3\"\n"
      "expect no-log \"Countdown 1\"\n"
      "expect log \"Go!\"\n"
      "expect no-log \"Countdown 1\"\n");
  // Log: 1 greeting, 2 visit, 3 "Countdown 3", 4 "Countdown 2", 5 "Countdown 1", 6 "Go!".
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:5: expect log \"Countdown 3\": not written after log line 4 (the last one "
                "matched); 2 lines since: \"Countdown 1\", \"Go!\"",
                "t.scn:6: expect no-log \"Countdown 1\": written at log line 5"}));
  EXPECT_EQ(played.result.passed, 3);
  EXPECT_EQ(played.result.failed, 2);
}

// ---------------------------------------------------------------- runs, statics, store

TEST_F(RunnerTest, LaunchResetsStaticsAndKeepsTheStore) {
  // visits is static, so the second launch wipes the 7 and one frame makes it 1, not 8. The store
  // isn't wiped, and menuVisits reaches 2 over the two runs. A static field can be set and read
  // before a launch, but that value is lost at the launch too.
  expectAllHeld(play("set DemoMenu.lastChoice \"before any run\"\n"
                     "expect field DemoMenu.lastChoice \"before any run\"\n"
                     "launch Menu\n"
                     "expect field DemoMenu.lastChoice none\n"
                     "frames 1\n"
                     "expect field DemoMenu.visits 1\n"
                     "set DemoMenu.visits 7\n"
                     "launch Menu\n"
                     "frames 1\n"
                     "expect field DemoMenu.visits 1\n"
                     "expect store menuVisits 2\n"),
                5);
}

TEST_F(RunnerTest, LaunchForgetsTheQuitAndFramesStopOnceTheGameQuit) {
  // Once `back` has quit the game, `advance 5` doesn't play on, so the countdown due at 0.5 s
  // isn't logged. The quit belongs to its run, which is why `expect quit` fails after the second
  // launch.
  const Played played = play(
      "launch Menu\n"
      "set DemoMenu.autoStartSeconds 0.5\n"
      "frames 1\n"
      "back\n"
      "expect quit\n"
      "expect log \"Back pressed: quitting\"\n"
      "advance 5\n"
      "expect no-log \"Countdown 3\"\n"
      "launch Menu\n"
      "expect quit\n");
  EXPECT_EQ(played.output, "t.scn:10: expect quit: no quit was requested in this run\n");
  EXPECT_EQ(played.result.passed, 3);
}

TEST_F(RunnerTest, StoreExpectationsAreTyped) {
  // Quotes decide the type: 5 asks for an int and "5" for a string, and neither matches the other.
  // A missing key is absent, not 0. No launch is needed, because the store belongs to the app and
  // not to a run.
  const Played played = play(
      "store set coins int 5\n"
      "store set name string \"5\"\n"
      "expect store coins 5\n"
      "expect store name \"5\"\n"
      "expect store coins \"5\"\n"
      "expect store name 5\n"
      "expect store missing absent\n"
      "expect store coins absent\n"
      "expect store missing 0\n"
      "store clear\n"
      "expect store coins absent\n");
  EXPECT_EQ(played.lines(), (std::vector<std::string>{
                                "t.scn:5: expect store coins \"5\": saw int 5",
                                "t.scn:6: expect store name 5: saw string \"5\"",
                                "t.scn:8: expect store coins absent: saw int 5",
                                "t.scn:9: expect store missing 0: saw absent",
                            }));
  EXPECT_EQ(played.result.passed, 4);
}

TEST_F(RunnerTest, LaunchingAnUnknownSceneFails) {
  const Played played = play("launch Nowhere\nexpect scene Start\n");
  // After a failed launch the second message is "saw no scene", not the "no run yet" that the same
  // expectation gives when nothing was launched.
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:1: launch Nowhere: no scene named 'Nowhere' in the build (scenes: Start, "
                "Menu)",
                "t.scn:2: expect scene Start: saw no scene"}));
}

TEST_F(RunnerTest, CommandsThatNeedARunSayLaunchFirst) {
  const Played played = play(
      "advance 1\n"
      "tap Pad\n"
      "expect scene Start\n"
      "dump scene\n"
      "expect field DemoMenu.countdownFrom 3\n");
  // The last line fails because countdownFrom belongs to a component in a scene; a static field
  // such as lastChoice can be read without a run. Failed steps and failed expectations both go
  // into the count of 5.
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:1: advance 1: no run yet (launch first)",
                "t.scn:2: tap Pad: no run yet (launch first)",
                "t.scn:3: expect scene Start: no run yet (launch first)",
                "t.scn:4: dump scene: no run yet (launch first)",
                "t.scn:5: expect field DemoMenu.countdownFrom 3: no run yet (launch first): "
                "DemoMenu.countdownFrom is not static"}));
  EXPECT_EQ(played.result.failed, 5);
}

// ---------------------------------------------------------------- input

TEST_F(RunnerTest, WidgetsAndTapsReachTheScene) {
  // The automatic countdown is turned off so that the change in the label can be put down to the
  // click on PlayButton. Objects are addressed by name or through a field that refers to them:
  // Countdown and DemoMenu.CountdownLabel are the same label.
  expectAllHeld(play("launch Menu\n"
                     "set DemoMenu.autoStartSeconds -1\n"
                     "frames 1\n"
                     "expect active DemoMenu.CountdownLabel false\n"
                     "click PlayButton\n"
                     "expect active Countdown true\n"
                     "expect text Countdown \"3\"\n"
                     "expect text DemoMenu.CountdownLabel \"3\"\n"
                     "slider VolumeSlider 0.25\n"
                     "expect field DemoMenu.volume 0.25\n"
                     "expect log \"Volume 0.25\"\n"
                     "tap Pad\n"
                     "tap Pad\n"
                     "expect field DemoPad.taps 2\n"
                     "click ShopButton\n"
                     "expect url \"market://details?id=com.coasterconductor.game\"\n"),
                8);
}

TEST_F(RunnerTest, InputThatCantBeDeliveredIsAFailedStep) {
  // With no network the shop button isn't interactable once the first frame has run, so its click
  // is refused and the last line finds that no link was opened.
  const Played played = play(
      "network none\n"
      "launch Menu\n"
      "frames 1\n"
      "click ShopButton\n"
      "click Nope\n"
      "click Title\n"
      "slider PlayButton 1\n"
      "click Countdown\n"
      "tap Nope\n"
      "click DemoMenu.Title\n"
      "expect url \"market://details?id=com.coasterconductor.game\"\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:4: click ShopButton: the Button on 'ShopButton' refused the click: it is "
                "not interactable",
                "t.scn:5: click Nope: no object named 'Nope'",
                "t.scn:6: click Title: 'Title' has no Button",
                "t.scn:7: slider PlayButton 1: 'PlayButton' has no Slider",
                "t.scn:8: click Countdown: 'Countdown' is inactive",
                "t.scn:9: tap Nope: no object named 'Nope'",
                "t.scn:10: click DemoMenu.Title: 'Title' has no Button",
                "t.scn:11: expect url \"market://details?id=com.coasterconductor.game\": no link "
                "was opened"}));
  EXPECT_EQ(played.result.failed, 8);
}

// ---------------------------------------------------------------- operations and fields

TEST_F(RunnerTest, CallsAndFieldsByName) {
  // A string argument may be quoted or a bare word. Numbers are compared with a small tolerance,
  // so 5.00001 matches 5. A field that refers to an object is compared by the object's name, and
  // null matches a cleared one.
  expectAllHeld(play("launch Menu\n"
                     "frames 1\n"
                     "call DemoMenu.Choose \"loop the loop\"\n"
                     "expect field DemoMenu.lastChoice \"loop the loop\"\n"
                     "call MenuManager/DemoMenu.Choose corkscrew\n"
                     "expect field DemoMenu.lastChoice corkscrew\n"
                     "call DemoMenu.Pause\n"
                     "expect timescale 0\n"
                     "call DemoMenu.Resume\n"
                     "expect timescale 1\n"
                     "set DemoMenu.countdownFrom 5\n"
                     "expect field DemoMenu.countdownFrom 5.00001\n"
                     "expect field DemoMenu.Title Title\n"
                     "set DemoMenu.Title null\n"
                     "expect field DemoMenu.Title null\n"
                     "expect playing Music true\n"
                     "expect playing DemoMenu.Music true\n"
                     "call DemoMenu.StopMusic\n"
                     "expect playing Music false\n"
                     "autopilot on\n"
                     "expect log \"Autopilot on\"\n"),
                11);
}

TEST_F(RunnerTest, CallsAndFieldsThatDontResolveSayWhy) {
  // An unknown class (Nobody), a known class with no component in the scene (DemoSplash) and an
  // object without the component (Pad) each get their own message. Pad exists but isn't accepted
  // by Title, so that `set` is worded like the one on isPlaying. After the refused `many`,
  // countdownFrom is still 3.
  const Played played = play(
      "launch Menu\n"
      "frames 1\n"
      "call DemoMenu.Fly\n"
      "call DemoMenu.Choose\n"
      "call DemoMenu.Pause 3\n"
      "call Nobody.Run\n"
      "call Pad/DemoMenu.Pause\n"
      "call DemoSplash.ShowMenu\n"
      "set DemoMenu.countdownFrom many\n"
      "set DemoMenu.Title Nobody\n"
      "set DemoMenu.Title Pad\n"
      "set AudioSource.isPlaying false\n"
      "expect field DemoMenu.countdownFrom 60\n"
      "expect playing Title true\n"
      "expect text Pad \"x\"\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:3: call DemoMenu.Fly: DemoMenu has no operation 'Fly' (operations: "
                "StartCountdown, Tick, Choose, OpenShop, Pause, Resume, StopMusic)",
                "t.scn:4: call DemoMenu.Choose: DemoMenu.Choose needs a string argument",
                "t.scn:5: call DemoMenu.Pause 3: DemoMenu.Pause takes no argument",
                "t.scn:6: call Nobody.Run: no class 'Nobody' in the game",
                "t.scn:7: call Pad/DemoMenu.Pause: 'Pad' has no DemoMenu component",
                "t.scn:8: call DemoSplash.ShowMenu: no DemoSplash component in the scene (active "
                "or not)",
                "t.scn:9: set DemoMenu.countdownFrom many: bad value for DemoMenu.countdownFrom: "
                "expected a whole number, got \"many\"",
                "t.scn:10: set DemoMenu.Title Nobody: bad value for DemoMenu.Title: no object "
                "named 'Nobody'",
                "t.scn:11: set DemoMenu.Title Pad: DemoMenu.Title can't be set to Pad (it is "
                "read-only, or the value doesn't fit)",
                "t.scn:12: set AudioSource.isPlaying false: AudioSource.isPlaying can't be set to "
                "false (it is read-only, or the value doesn't fit)",
                "t.scn:13: expect field DemoMenu.countdownFrom 60: saw 3",
                "t.scn:14: expect playing Title true: 'Title' has no AudioSource",
                "t.scn:15: expect text Pad \"x\": 'Pad' has no Text"}));
  EXPECT_EQ(played.result.failed, 13);
}

// ---------------------------------------------------------------- dumps

TEST_F(RunnerTest, DumpsPrintWhereTheyStand) {
  const Played played = play(
      "store set coins int 12\n"
      "store set player string \"Ann \\\"Ace\\\"\"\n"
      "launch Menu\n"
      "frames 1\n"
      "dump store\n"
      "dump log\n"
      "dump scene\n");
  const std::string& out = played.output;
  // One search for the whole stretch checks the order of the dumps as well as their contents.
  // Store entries stand in order of name, though menuVisits was written last, and quotes inside a
  // string are printed escaped. The time is one frame of 1/60 s.
  EXPECT_NE(out.find("== dump store (t.scn:5)\n"
                     "coins int 12\n"
                     "menuVisits int 1\n"
                     "player string \"Ann \\\"Ace\\\"\"\n"
                     "== dump log (t.scn:6)\n"
                     "1: Welcome aboard\n"
                     "2: Menu visit 1, coins 12\n"
                     "== dump scene (t.scn:7)\n"
                     "scene Menu (build position 1), frame 1, time 0.016666668, time scale 1\n"
                     "MenuManager [active]\n"
                     "  DemoMenu\n"
                     "    visits = 1 (static)\n"
                     "    lastChoice = \"none\" (static)\n"
                     "    greeting = \"Welcome aboard\"\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n  Countdown [inactive]\n    Text\n"), std::string::npos) << out;
  // Dumps print although nothing failed, so expectAllHeld, which wants empty output, can't be used
  // here.
  EXPECT_EQ(played.result.failed, 0);
}

}  // namespace
}  // namespace cc
