// What the runner sees of objects, sounds, animators, scene loads and values:
// played against the demonstration menu with a few objects of the test's own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Animator.h"
#include "promo/PageType.h"
#include "tests/unit/app/headless/RunnerTestSupport.h"

namespace cc {
namespace {

// A component with a field or operation of every kind the script language
// writes: lists, an infinite limit, an enumeration.
class Gadget : public Component {
  CC_COMPONENT(Gadget)
 public:
  // The names given here are the words scripts use after `Gadget.`, and messages list the fields
  // in this order. The "has no field 'nope'" text in a test below spells that list out, so a field
  // added, renamed or moved here changes it too.
  static void describe(ClassBuilder<Gadget>& c) {
    c.field("level", &Gadget::level)
        .field("limit", &Gadget::limit)
        .field("page", &Gadget::page)
        .field("splits", &Gadget::splits)
        .field("names", &Gadget::names)
        .field("parts", &Gadget::parts)
        .field("pages", &Gadget::pages)
        .op("Report", &Gadget::Report)
        .op("Open", &Gadget::Open)
        .op("Sum", &Gadget::Sum);
  }

  // Logs the page as its number, which shows what value a script's word became: `call
  // Gadget.Report LC 3 1500` writes "Report 7 3 1500".
  void Report(PageType reported, int atLevel, int score) {
    log().info("Report " + std::to_string(static_cast<int>(reported)) + " " +
               std::to_string(atLevel) + " " + std::to_string(score));
  }
  void Open(PageType opened) { page = opened; }
  void Sum(const std::vector<int>& items) {
    int total = 0;
    for (int item : items) total += item;
    level = total;
  }

  int level = 0;
  float limit = 1.0f;
  PageType page = PageType::Menu;
  std::vector<int> splits{1, 2};
  std::vector<std::string> names;
  std::vector<Ref<GameObject>> parts;
  std::vector<PageType> pages;
};

// Gives scripts the names of the pages, in the order that error messages list them. A script may
// also write a page's number: 3 reads back as AdRequest, and 9 matches PreLF. The fixture's
// constructor calls this, so it runs again for each test.
void describePageType() {
  describeEnum<PageType>("PageType", {{"Menu", PageType::Menu},
                                      {"LvlSelection", PageType::LvlSelection},
                                      {"LvlSelectionNew", PageType::LvlSelectionNew},
                                      {"AdRequest", PageType::AdRequest},
                                      {"ShowinterAd", PageType::ShowinterAd},
                                      {"Upgrade", PageType::Upgrade},
                                      {"InGame", PageType::InGame},
                                      {"LC", PageType::LC},
                                      {"LF", PageType::LF},
                                      {"PreLF", PageType::PreLF}});
}

// The demonstration menu with a camera rig, a figure and a hidden object:
//   Rig        at (10, 0, 0), turned 90 degrees about up; a Gadget (level 1)
//     Main Camera  2 up and 5 behind the rig, stretched 2 tall; a Gadget (level 2)
//   Figure     with a child Body that has the Animator
//   Hidden     inactive
class ObservationTest : public RunnerTest {
 protected:
  // Launches the menu first, because that builds the world the objects are added to. The negative
  // autoStartSeconds keeps the countdown from starting by itself, and the one frame lets the menu
  // start, so a test begins at frame 1 with the menu's music started but not yet matched. The
  // scripts of these tests don't launch again, as that would build a menu without these objects.
  ObservationTest() {
    describePageType();
    play("launch Menu\nset DemoMenu.autoStartSeconds -1\nframes 1\n");
    World& world = *app.world();
    GameObject& rig = world.createObject("Rig");
    rig.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    // The turn carries the child round with it: 5 behind a rig that faces along x is 5 less in x.
    // The camera's local (0, 2, -5) therefore lands at (10 - 5, 2, 0), the (5, 2, 0) that the pose
    // tests expect.
    rig.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // A plain `Gadget.level` in a script, with no object named, reads this component. The two
    // levels differ so that a test can tell which Gadget answered.
    rig.addComponent<Gadget>()->level = 1;
    GameObject& camera = world.createObject("Main Camera", &rig);
    camera.transform().setLocalPosition({0.0f, 2.0f, -5.0f});
    camera.transform().setLocalScale({1.0f, 2.0f, 1.0f});
    camera.addComponent<Gadget>()->level = 2;
    GameObject& figure = world.createObject("Figure");
    // The Animator sits on the child, so `expect animation Figure` has to look below the object it
    // names.
    world.createObject("Body", &figure).addComponent<Animator>();
    world.createObject("Hidden").setActive(false);
  }
};

// ---------------------------------------------------------------- poses and the hierarchy

TEST_F(ObservationTest, PositionsRotationsAndScalesAsTheTransformReportsThem) {
  // Without `within`, being 0.0004 off passes here, while 0.01 fails in the next test. Angles are
  // compared round the circle: -270 is 90, 720 is 0, and 359.995 is 0.005 from 0. With `within`
  // the script sets the limit, so 5.3 against 5 passes at 0.5.
  expectAllHeld(play("expect position Rig 10 0 0\n"
                     "expect position \"Main Camera\" 5 2 0\n"
                     "expect local-position \"Main Camera\" 0 2 -5\n"
                     "expect position \"Main Camera\" 5.0004 2 -0.0004\n"
                     "expect position \"Main Camera\" 5.3 2 0 within 0.5\n"
                     "expect rotation \"Main Camera\" 0 90 0\n"
                     "expect rotation \"Main Camera\" 0 -270 720\n"
                     "expect rotation \"Main Camera\" 359.995 90.005 0\n"
                     "expect rotation Rig 0 92 0 within 3\n"
                     "expect scale \"Main Camera\" 1 2 1\n"
                     "expect scale Rig 1 1 1\n"
                     "expect position Hidden 0 0 0\n"),
                12);
}

TEST_F(ObservationTest, APoseThatIsOffSaysWhereTheObjectIsAndHowFar) {
  const Played played = play(
      "expect position \"Main Camera\" 5 2 0.01\n"
      "expect local-position \"Main Camera\" 0 2 -4\n"
      "expect rotation Rig 0 80 0 within 5\n"
      "expect scale \"Main Camera\" 1 1 1\n"
      "expect position Nobody 0 0 0\n");
  // The distance is that of the axis furthest out, in metres for positions, in degrees for
  // rotations and without a unit for scale. The rotation is 10 off where `within 5` was allowed.
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:1: expect position \"Main Camera\" 5 2 0.01: saw (5, 2, 0), 0.01 m off on "
                "the farthest axis",
                "t.scn:2: expect local-position \"Main Camera\" 0 2 -4: saw (0, 2, -5), 1 m off "
                "on the farthest axis",
                "t.scn:3: expect rotation Rig 0 80 0 within 5: saw (0, 90, 0), 10 degrees off on "
                "the farthest axis",
                "t.scn:4: expect scale \"Main Camera\" 1 1 1: saw (1, 2, 1), 1 off on the "
                "farthest axis",
                "t.scn:5: expect position Nobody 0 0 0: no object named 'Nobody'"}));
}

TEST_F(ObservationTest, ParentsExistenceAndEnabledComponents) {
  const Played played = play(
      "expect parent \"Main Camera\" Rig\n"
      "expect parent Rig none\n"
      "expect parent Body Figure\n"
      "expect parent Rig Figure\n"
      "expect parent \"Main Camera\" none\n"
      "expect exists Hidden true\n"
      "expect exists Nobody false\n"
      "expect exists \"Main Camera\" true\n"
      "expect exists Nobody true\n"
      "expect exists Hidden false\n"
      "expect exists DemoMenu.Title true\n"
      "set DemoMenu.Title null\n"
      "expect exists DemoMenu.Title false\n"
      "expect exists DemoMenu.nope false\n"
      "expect enabled \"Main Camera\"/Gadget true\n"
      "expect enabled Body/Animator false\n"
      "expect enabled Rig/Animator true\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:4: expect parent Rig Figure: saw none (a root object)",
                "t.scn:5: expect parent \"Main Camera\" none: saw \"Rig\"",
                "t.scn:9: expect exists Nobody true: saw false (no object named 'Nobody')",
                "t.scn:10: expect exists Hidden false: saw true (inactive)",
                "t.scn:14: expect exists DemoMenu.nope false: DemoMenu has no field 'nope' "
                "(fields: visits, lastChoice, greeting, autoStartSeconds, countdownFrom, "
                "remaining, volume, Title, CountdownLabel, ShopButton, Music)",
                "t.scn:16: expect enabled Body/Animator false: saw true",
                "t.scn:17: expect enabled Rig/Animator true: 'Rig' has no Animator component"}));
  EXPECT_EQ(played.result.passed, 9);

  // The run lives on in the app between two plays, so the second script sees a change made here.
  // The rig's Gadget must stay enabled.
  app.world()->find("Main Camera")->getComponent<Gadget>()->setEnabled(false);
  expectAllHeld(play("expect enabled \"Main Camera\"/Gadget false\n"
                     "expect enabled Rig/Gadget true\n"),
                2);
}

TEST_F(ObservationTest, DestroyedObjectsNoLongerExist) {
  // The child goes with its parent, and both names stop being found at once, before a frame has
  // run. The last expectation checks that this still holds after one.
  app.world()->destroy(*app.world()->find("Figure"));
  expectAllHeld(play("expect exists Figure false\nexpect exists Body false\nframes 1\n"
                     "expect exists Figure false\n"),
                3);
}

// ---------------------------------------------------------------- fields and values

TEST_F(ObservationTest, FieldsOfOneObjectsComponent) {
  // An object before the slash picks the component. Setting the camera's level to 7 and its page
  // to LC must leave the rig at 1 and Menu, so a lookup that ignored the object would show up
  // here.
  const Played played = play(
      "expect field Gadget.level 1\n"
      "expect field Rig/Gadget.level 1\n"
      "expect field \"Main Camera\"/Gadget.level 2\n"
      "set \"Main Camera\"/Gadget.level 7\n"
      "expect field \"Main Camera\"/Gadget.level 7\n"
      "expect field Rig/Gadget.level 1\n"
      "call \"Main Camera\"/Gadget.Open LC\n"
      "expect field \"Main Camera\"/Gadget.page LC\n"
      "expect field Rig/Gadget.page Menu\n"
      "expect field Figure/Gadget.level 1\n"
      "set Nobody/Gadget.level 1\n"
      "expect field Rig/Gadget.nope 1\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:10: expect field Figure/Gadget.level 1: 'Figure' has no Gadget component",
                "t.scn:11: set Nobody/Gadget.level 1: no object named 'Nobody'",
                "t.scn:12: expect field Rig/Gadget.nope 1: Gadget has no field 'nope' (fields: "
                "level, limit, page, splits, names, parts, pages)"}));
  EXPECT_EQ(played.result.passed, 7);
}

TEST_F(ObservationTest, ListsAreWrittenAndComparedItemByItem) {
  // Spaces inside the brackets don't matter, a quoted list matches as well, and a comma within a
  // quoted item doesn't split it: "corkscrew, left" stays one name. Enumeration items may be names
  // or numbers, so 3 comes back as AdRequest.
  const Played played = play(
      "expect field Gadget.splits [1, 2]\n"
      "set Gadget.splits [3, 4, 5]\n"
      "expect field Gadget.splits [3,4,5]\n"
      "expect field Gadget.splits \"[3, 4, 5]\"\n"
      "set Gadget.splits []\n"
      "expect field Gadget.splits []\n"
      "set Gadget.names [\"loop\", \"corkscrew, left\"]\n"
      "expect field Gadget.names [\"loop\", \"corkscrew, left\"]\n"
      "set Gadget.parts [\"Main Camera\", Figure, null]\n"
      "expect field Gadget.parts [\"Main Camera\", Figure, null]\n"
      "set Gadget.pages [LC, LF, 3]\n"
      "expect field Gadget.pages [LC, LF, AdRequest]\n"
      "call Gadget.Sum [10, 20, 12]\n"
      "expect field Gadget.level 42\n"
      // The failures:
      "expect field Gadget.pages [LC, LF]\n"
      "expect field Gadget.splits 0\n"
      "set Gadget.splits [1, x]\n"
      "set Gadget.splits 4\n"
      "set Gadget.level [4]\n"
      "set Gadget.parts [Nobody]\n"
      "expect field Gadget.pages [LC, LF, AdRequest]\n");
  // Messages count items from 1, so the x in [1, x] is item 2. A shorter list doesn't match just
  // because it agrees as far as it goes, and an empty list is not 0.
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:15: expect field Gadget.pages [LC, LF]: saw [LC, LF, AdRequest]",
                "t.scn:16: expect field Gadget.splits 0: saw []",
                "t.scn:17: set Gadget.splits [1, x]: bad value for Gadget.splits: item 2: "
                "expected a whole number, got \"x\"",
                "t.scn:18: set Gadget.splits 4: bad value for Gadget.splits: expected a list of "
                "whole numbers written [a, b, ...], got 4",
                "t.scn:19: set Gadget.level [4]: bad value for Gadget.level: expected a whole "
                "number, got the list [4]",
                "t.scn:20: set Gadget.parts [Nobody]: bad value for Gadget.parts: item 1: no "
                "object named 'Nobody'"}));
  EXPECT_EQ(played.result.passed, 9);
}

TEST_F(ObservationTest, InfinitiesAreWrittenInfAndMinusInf) {
  // Infinity matches neither the other sign nor 1e38, which a float still holds as a finite value.
  // An integer has no infinity, so level refuses the word. Scripts write inf, while messages print
  // what they saw as Infinity.
  const Played played = play(
      "set Gadget.limit inf\n"
      "expect field Gadget.limit inf\n"
      "expect field Gadget.limit -inf\n"
      "expect field Gadget.limit 1e38\n"
      "set Gadget.limit -inf\n"
      "expect field Gadget.limit -inf\n"
      "set Gadget.level inf\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:3: expect field Gadget.limit -inf: saw Infinity",
                "t.scn:4: expect field Gadget.limit 1e38: saw Infinity",
                "t.scn:7: set Gadget.level inf: bad value for Gadget.level: expected a whole "
                "number, got \"inf\""}));
}

// ---------------------------------------------------------------- calls

TEST_F(ObservationTest, CallsTakeOneWordForEachParameterAndEnumerationsByName) {
  // Names and numbers both reach the operation as the enumeration's value: LC is logged as 7, and
  // 8 as 8. Calls that work aren't counted as passed, so seven lines give 4.
  expectAllHeld(play("call Gadget.Report LC 3 1500\n"
                     "expect log \"Report 7 3 1500\"\n"
                     "call Rig/Gadget.Report 8 4 0\n"
                     "expect log \"Report 8 4 0\"\n"
                     "call Gadget.Open PreLF\n"
                     "expect field Gadget.page PreLF\n"
                     "expect field Gadget.page 9\n"),
                4);
}

TEST_F(ObservationTest, CallsWithTheWrongArgumentsSayWhatTheOperationTakes) {
  // The values stand in the order describePageType registers them, so the two must be changed
  // together.
  const std::string pageType =
      "a PageType (Menu, LvlSelection, LvlSelectionNew, AdRequest, ShowinterAd, Upgrade, InGame, "
      "LC, LF, PreLF)";
  // A quoted word is a string and not an enumeration name, so "LC" is refused where LC is
  // accepted. The last line reads page after the two bad Open calls and still sees Menu: the
  // refused calls didn't run the operation.
  const Played played = play(
      "call Gadget.Report LC 3\n"
      "call Gadget.Report LC 3 1500 9\n"
      "call Gadget.Report Nope 3 1500\n"
      "call Gadget.Report \"LC\" 3 1500\n"
      "call Gadget.Report LC three 1500\n"
      "call Gadget.Open\n"
      "call Gadget.Open LC LF\n"
      "call Gadget.Sum 3\n"
      "expect field Gadget.page 10\n");
  EXPECT_EQ(
      played.lines(),
      (std::vector<std::string>{
          "t.scn:1: call Gadget.Report LC 3: Gadget.Report takes 3 arguments (" + pageType +
              ", a whole number, a whole number), got 2",
          "t.scn:2: call Gadget.Report LC 3 1500 9: Gadget.Report takes 3 arguments (" + pageType +
              ", a whole number, a whole number), got 4",
          "t.scn:3: call Gadget.Report Nope 3 1500: bad argument 1 for Gadget.Report: "
          "expected " +
              pageType + ", got \"Nope\"",
          "t.scn:4: call Gadget.Report \"LC\" 3 1500: bad argument 1 for Gadget.Report: "
          "expected " +
              pageType + ", got \"LC\"",
          "t.scn:5: call Gadget.Report LC three 1500: bad argument 2 for Gadget.Report: "
          "expected a whole number, got \"three\"",
          "t.scn:6: call Gadget.Open: Gadget.Open needs " + pageType + " argument",
          "t.scn:7: call Gadget.Open LC LF: Gadget.Open takes 1 argument (" + pageType + "), got 2",
          "t.scn:8: call Gadget.Sum 3: bad argument for Gadget.Sum: expected a list of whole "
          "numbers written [a, b, ...], got 3",
          "t.scn:9: expect field Gadget.page 10: saw Menu"}));
}

// ---------------------------------------------------------------- sounds

TEST_F(RunnerTest, SoundsAreMatchedOnceEachSinceTheLastMatchOfTheRun) {
  // The menu's music starts as the scene is built, before the first frame.
  const Played played = play(
      "launch Menu\n"
      "expect sound \"menuMusic\"\n"
      "expect no-sound \"menuMusic\"\n"
      "expect sound \"menuMusic\"\n"
      "call DemoMenu.StopMusic\n"
      "frames 1\n"
      "expect no-sound \"menuMusic\"\n"
      "launch Menu\n"
      "expect sound \"menuMusic\"\n"
      "expect sound \"click\"\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:4: expect sound \"menuMusic\": not started; no sound started since the "
                "last one matched",
                "t.scn:10: expect sound \"click\": not started; no sound started since the last "
                "one matched"}));
  EXPECT_EQ(played.result.passed, 4);
}

TEST_F(ObservationTest, AFailedSoundSaysWhatStartedInstead) {
  Audio& audio = app.world()->system<Audio>();
  audio.library().add("click", 0.1);
  audio.library().add("whoosh", 0.5);
  // Both clips are played straight through the audio system after the fixture's one frame, so
  // messages place them in frame 1. The menu's music, from frame 0, is still unmatched and is
  // listed first.
  audio.playClipAtPoint(audio.loadClip("click"), {0.0f, 0.0f, 0.0f});
  audio.playClipAtPoint(audio.loadClip("whoosh"), {0.0f, 0.0f, 0.0f});
  const Played played = play(
      "expect sound \"crash\"\n"
      "expect sound \"click\"\n"
      "expect no-sound \"click\"\n"
      "expect no-sound \"whoosh\"\n"
      "until sound \"crash\" within 0.05\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:1: expect sound \"crash\": not started; 3 sounds started: \"menuMusic\" "
                "(frame 0, Music), \"click\" (frame 1, one-shot), \"whoosh\" (frame 1, one-shot)",
                "t.scn:4: expect no-sound \"whoosh\": started: \"whoosh\" (frame 1, one-shot)",
                "t.scn:5: until sound \"crash\" within 0.05: still not so after 0.05 s (3 "
                "frames): not started; 1 sound started since the last one matched: \"whoosh\" "
                "(frame 1, one-shot)"}));
}

// ---------------------------------------------------------------- animators

TEST_F(ObservationTest, AnimationIsTheStateTheAnimatorIsIn) {
  const Played played = play(
      "expect animation Figure idle\n"
      "call Body/Animator.SetTrigger \"sit\"\n"
      "expect animation Figure \"sit\"\n"
      "frames 1\n"
      "expect animation Figure \"sit\"\n"
      "expect animation Body \"sit\"\n"
      "expect animation Rig \"sit\"\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:3: expect animation Figure \"sit\": saw \"idle\" (set and waiting: "
                "\"sit\")",
                "t.scn:7: expect animation Rig \"sit\": 'Rig' has no Animator"}));
}

// ---------------------------------------------------------------- scene loads, seed, time, quit

TEST_F(RunnerTest, LoadsCountTheScenesBuiltSinceTheLaunch) {
  // `launch` with no name begins at Start, whose splash loads the menu, and both loads count in
  // that run. `launch Menu` starts the counts again, so Start is back at 0 and Menu at 1, not 2.
  // Expecting 0 still fails before a run exists or for a scene outside the build.
  const Played played = play(
      "expect loads Start 0\n"
      "launch\n"
      "expect loads Start 1\n"
      "expect loads Menu 0\n"
      "until scene Menu within 2\n"
      "expect loads Menu 1\n"
      "expect loads Start 1\n"
      "call DemoSplash.ShowMenu\n"
      "launch Menu\n"
      "expect loads Start 0\n"
      "expect loads Menu 1\n"
      "expect loads Menu 2\n"
      "expect loads Nowhere 0\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{
                "t.scn:1: expect loads Start 0: no run yet (launch first)",
                "t.scn:8: call DemoSplash.ShowMenu: no DemoSplash component in the scene (active "
                "or not)",
                "t.scn:12: expect loads Menu 2: saw 1 load",
                "t.scn:13: expect loads Nowhere 0: no scene named 'Nowhere' in the build"}));
}

TEST_F(RunnerTest, SeedSetsLaterRunsAndTimescaleTheGameClock) {
  // The seed is kept in the app and can be set before a run exists, whereas the time scale belongs
  // to a run and is refused until `launch`.
  const Played played = play(
      "timescale 0.5\n"
      "seed 42\n"
      "launch Menu\n"
      "timescale 0\n"
      "expect timescale 0\n"
      "frames 1\n"
      "expect field DemoMenu.visits 1\n"
      "timescale 2.5\n"
      "expect timescale 2.5\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{"t.scn:1: timescale 0.5: no run yet (launch first)"}));
  EXPECT_EQ(app.seed(), 42u);
  // The frame did run, since visits became 1, but a time scale of 0 gave it no length. Setting 2.5
  // afterwards runs no frame, so the time stays at 0.
  EXPECT_DOUBLE_EQ(app.world()->time().time(), 0.0) << "the frame ran on a stopped clock";
}

TEST_F(RunnerTest, NoQuitHoldsUntilTheGameQuits) {
  const Played played = play(
      "launch Menu\n"
      "frames 1\n"
      "expect no-quit\n"
      "back\n"
      "expect no-quit\n"
      "launch Menu\n"
      "expect no-quit\n");
  EXPECT_EQ(played.lines(),
            (std::vector<std::string>{"t.scn:5: expect no-quit: the game has quit"}));
  EXPECT_EQ(played.result.passed, 2);
}

// ---------------------------------------------------------------- modules

// A module's command that taps the pad, and its expectation of a tap count:
// what the runner does with them is what their classes say.
class TapPad : public CustomStep {
 public:
  // A null pad covers both no run yet and a scene without a Pad, and either fails the step with
  // this text. The frame after the tap lets the game handle it before the script's next line.
  StepOutcome perform(ScenarioContext& context) const override {
    World* world = context.world();
    GameObject* pad = world ? world->find("Pad") : nullptr;
    if (!pad) return StepOutcome::failed("no pad to tap");
    world->tap(*pad);
    context.runFrames(1);
    return StepOutcome::done();
  }
};

class PadTaps : public CustomExpectation {
 public:
  explicit PadTaps(int64_t taps) : taps_(taps) {}
  // `until` calls this repeatedly for one line of script. The method is const, so the counting is
  // done in the context, which keeps a number for the run under the name "taps"; the first check
  // reads 0.
  CheckResult check(ScenarioContext& context) const override {
    const std::string seen = std::to_string(context.runCursor("taps")++);
    World* world = context.world();
    Component* pad = world ? world->findComponentByClass("DemoPad") : nullptr;
    // Without a run or a DemoPad the count is -1, which matches nothing a script can ask for, as
    // the words after `taps` are limited to 0 to 100.
    const int taps = pad ? pad->classInfo().field("taps")->get(pad).intValue : -1;
    return {taps == taps_, "saw " + std::to_string(taps) + " (check " + seen + " of the run)"};
  }

 private:
  int64_t taps_;
};

TEST_F(RunnerTest, AModulesStepsAndExpectationsArePlayedCountedAndWaitedFor) {
  // A language of the test's own needs the runner's commands added, since the script also uses
  // launch, frames, expect and until. It must be handed to play, whose default is the standard
  // one.
  ScriptLanguage language;
  addRunnerCommands(language);
  language.addCommand("pad", [](ScriptWords& words) -> Action {
    words.keyword("tap");
    return step::Custom{std::make_shared<TapPad>()};
  });
  language.addExpectation("taps", [](ScriptWords& words) -> Expectation {
    return expect::Custom{std::make_shared<PadTaps>(words.integer("the taps", 0, 100))};
  });
  const Played played = play(
      "pad tap\n"
      "launch Menu\n"
      "frames 1\n"
      "pad tap\n"
      "expect taps 1\n"
      "expect taps 2\n"
      "launch Menu\n"
      "until taps 1 within 0.05\n",
      language);
  EXPECT_EQ(
      played.lines(),
      (std::vector<std::string>{
          "t.scn:1: pad tap: no pad to tap", "t.scn:6: expect taps 2: saw 1 (check 1 of the run)",
          "t.scn:8: until taps 1 within 0.05: still not so after 0.05 s (3 frames): saw 0 "
          "(check 3 of the run)"}));
  EXPECT_EQ(played.result.passed, 1);
}

}  // namespace
}  // namespace cc
