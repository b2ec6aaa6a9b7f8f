// Scene switches: immediate loads at the end of the frame, asynchronous loads,
// persistent objects, scene-loaded listeners and the mistakes a scene can make.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DontDestroyOnLoad.h"
#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tells the log about every scene load it hears of.
class LoadListener : public Component {
  CC_COMPONENT(LoadListener)
 public:
  // Registers with the component itself as owner, which ties the callback and its captured this to
  // the component's life. The listener test depends on that: after one listener is destroyed, the
  // next load adds no line from it.
  void awake() override {
    world().onSceneLoaded(*this, [this](const std::string& name, int index) {
      log().info(gameObject().name() + " heard " + name + " " + std::to_string(index));
    });
  }
};

// Three scenes of one probe each ("a" in A, "b" in B, "c" in C), each builder
// writing "<scene> built".
class ScenesTest : public WorldTest {
 public:
  ScenesTest() {
    // The scenes get build positions 0, 1 and 2 in this order, and the tests use those numbers
    // directly. The builder captures the name by value because it runs long after the loop
    // variable is gone.
    for (const std::string name : {"A", "B", "C"}) {
      scenes().add(name, [name](World& w) {
        std::string objectName = name;
        // Turns the scene's capital into the object's small letter by its distance from 'A': for
        // "B" that is 1, and 'a' + 1 gives "b".
        objectName[0] = static_cast<char>(objectName[0] - 'A' + 'a');
        w.createObject(objectName).addComponent<Probe>();
        // Written after the object and its probe exist, yet the tests expect "B built" ahead of "b
        // awake". That order holds only if awake waits until the builder has returned.
        w.log().info(name + " built");
      });
    }
  }

  // Brings a test to a settled scene A. The extra frame gets the first-frame work of "a" out of
  // the way, so logs marked afterwards begin with a plain update and hold no start line. A failed
  // ASSERT here leaves this helper, not the test that called it.
  void openA() {
    ASSERT_TRUE(world().openScene(0));
    frames(1, kTinyFrame);
  }
};

TEST_F(ScenesTest, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
  openA();
  Ref<GameObject> a = world().find("a");
  // The hook hangs on the probe's log line, so the load is requested in the middle of a frame,
  // with lateUpdate still to come. loadScene returns true for an accepted request, not for a
  // finished switch.
  Probe::once("a update", [](Probe& p) { EXPECT_TRUE(p.world().loadScene("B")); });
  Probe::once("a lateUpdate", [](Probe& p) {
    World& w = p.world();
    EXPECT_TRUE(w.isSceneSwitchPending());
    EXPECT_EQ(w.sceneName(), "A");
    EXPECT_NE(w.find("a"), nullptr) << "the old scene stays for the rest of the frame";
  });
  markLog();
  frames(1, kTinyFrame);

  // The old scene finishes its frame and is torn down completely before the new builder runs, so
  // the two scenes never overlap. The new object is awake and enabled within the same frame, but
  // its start does not belong to it.
  EXPECT_EQ(linesSinceMark(),
            (std::vector<std::string>{"a update", "a lateUpdate", "a onDisable", "a onDestroy",
                                      "B built", "b awake", "b onEnable"}));
  EXPECT_EQ(world().sceneName(), "B");
  EXPECT_EQ(world().sceneIndex(), 1);
  EXPECT_FALSE(world().isSceneSwitchPending());
  // The reference was taken before the switch and turns false once its object is destroyed, so it
  // can be asked about an object that no longer exists.
  EXPECT_FALSE(a);
  EXPECT_NE(world().find("b"), nullptr);
}

struct LoadCase {
  std::string name;
  std::function<void(World&)> request;
  std::string scene;
};

// The table is built on first use and stays alive for the whole run, so returning a reference to
// it is sound.
const std::vector<LoadCase>& loadCases() {
  static const std::vector<LoadCase> cases = {
      {"by name", [](World& w) { w.loadScene("C"); }, "C"},
      {"by build position", [](World& w) { w.loadScene(2); }, "C"},
      {"the last request of a frame wins",
       [](World& w) {
         // The two requests name different scenes: "B" is position 1 and position 2 is "C". Ending
         // in C shows that the later request replaced the earlier one, and that a name and a
         // number share the same pending slot.
         w.loadScene("B");
         w.loadScene(2);
       },
       "C"},
      {"reload of the current scene", [](World& w) { w.reloadScene(); }, "A"},
  };
  return cases;
}

class LoadTest : public ScenesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, NewSceneReplacesTheOldOne) {
  openA();
  Ref<GameObject> oldA = world().find("a");
  // Here the request comes between two frames, unlike the test above. It still waits for the end
  // of the next frame, which is why one frame follows.
  GetParam().request(world());
  frames(1, kTinyFrame);
  EXPECT_EQ(world().sceneName(), GetParam().scene);
  EXPECT_EQ(world().sceneIndex(), scenes().indexOf(GetParam().scene));
  // In the reload case the scene name, the index and the object count are the same before and
  // after. This dead reference is the check that tells a reload from doing nothing.
  EXPECT_FALSE(oldA);
  EXPECT_EQ(world().objects().size(), 1u) << "only the new scene's object is left";
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadTest, ::testing::ValuesIn(loadCases()), test::CaseName());

TEST_F(ScenesTest, ReloadAwakesAFreshCopyOfTheScene) {
  openA();
  markLog();
  world().reloadScene();
  frames(1, kTinyFrame);
  // The request is made before the frame, yet the old copy still gets its update and lateUpdate.
  // Then it is destroyed, the builder runs again and a new "a" awakes, so a reload takes the same
  // path as a switch to another scene.
  EXPECT_EQ(linesSinceMark(),
            (std::vector<std::string>{"a update", "a lateUpdate", "a onDisable", "a onDestroy",
                                      "A built", "a awake", "a onEnable"}));
}

// ---------------------------------------------------------------------------
// Mistakes: an error line naming what is missing, and the scene stays.

struct BadLoadCase {
  std::string name;
  std::function<bool(World&)> request;  // what the request returned
  std::string named;                    // the error names this
};

const std::vector<BadLoadCase>& badLoadCases() {
  static const std::vector<BadLoadCase> cases = {
      {"unknown name", [](World& w) { return w.loadScene("Nowhere"); }, "Nowhere"},
      {"build position past the end", [](World& w) { return w.loadScene(3); }, "3"},
      {"negative build position", [](World& w) { return w.loadScene(-1); }, "-1"},
      {"unknown name loaded in the background",
       [](World& w) { return w.loadSceneAsync("Nowhere") != nullptr; }, "Nowhere"},
      {"unknown build position opened", [](World& w) { return w.openScene(9); }, "9"},
  };
  return cases;
}

class BadLoadTest : public ScenesTest, public ::testing::WithParamInterface<BadLoadCase> {};

TEST_P(BadLoadTest, LogsAnErrorAndChangesNothing) {
  openA();
  Ref<GameObject> a = world().find("a");
  EXPECT_FALSE(GetParam().request(world()));
  // A background load takes 30 frames, so 40 are enough for a wrongly accepted one to finish and
  // show up as a changed scene.
  frames(40);
  // One mistake must give exactly one line, not one per frame. The test stops here on a mismatch
  // because the next line reads the first entry.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0], HasSubstr(GetParam().named));
  EXPECT_EQ(world().sceneName(), "A");
  EXPECT_TRUE(a);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BadLoadTest, ::testing::ValuesIn(badLoadCases()),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Asynchronous loads.

struct ProgressReading {
  float progress;
  bool done;
  std::string scene;
  bool oldObjectThere;
};

class AsyncLoadTest : public ScenesTest {
 public:
  // Frames until the load is done (or the limit), reading the load after each.
  std::vector<ProgressReading> readUntilDone(const AsyncLoad& load, int limit) {
    std::vector<ProgressReading> readings;
    // Done is tested before each frame, so the last reading comes from the frame in which the load
    // finished and the number of readings is the number of frames it took. A load that never
    // finishes gives as many readings as the limit, and one already done gives none.
    for (int i = 0; i < limit && !load.isDone(); ++i) {
      frames(1);
      readings.push_back(
          {load.progress(), load.isDone(), world().sceneName(), world().find("a") != nullptr});
    }
    return readings;
  }
};

TEST_F(AsyncLoadTest, ProgressRisesToNineTenthsThenReachesOneAsTheSceneSwitches) {
  openA();
  // The test shares ownership of the load, so it can still read progress and done after the switch
  // is over.
  std::shared_ptr<AsyncLoad> load = world().loadSceneAsync("B");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->progress(), 0.0f);
  EXPECT_FALSE(load->isDone());

  const std::vector<ProgressReading> readings = readUntilDone(*load, 120);
  ASSERT_TRUE(load->isDone());
  // Half a second of loading at 60 frames a second.
  EXPECT_EQ(readings.size(), 30u);
  float previous = 0.0f;
  // Covers the readings before the last one, which is checked separately below. Writing i + 1 <
  // size rather than i < size - 1 also keeps an empty list from wrapping around to a huge count.
  for (size_t i = 0; i + 1 < readings.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    // Progress must grow strictly from 0, so even the first frame has to move it. It may touch 0.9
    // but not pass it while the old scene is still there.
    EXPECT_GT(readings[i].progress, previous);
    EXPECT_LE(readings[i].progress, 0.9f);
    EXPECT_FALSE(readings[i].done);
    EXPECT_EQ(readings[i].scene, "A");
    EXPECT_TRUE(readings[i].oldObjectThere);
    previous = readings[i].progress;
  }
  EXPECT_EQ(readings.back().progress, 1.0f);
  EXPECT_EQ(readings.back().scene, "B");
  EXPECT_FALSE(readings.back().oldObjectThere);
}

TEST_F(AsyncLoadTest, LoadsInRealTimeWhileGameTimeIsStopped) {
  openA();
  // At scale 0 the game clock does not move. Needing the same 30 frames as before shows that the
  // load counts unscaled time, so a scene can load behind a paused game.
  world().time().setTimeScale(0.0f);
  std::shared_ptr<AsyncLoad> load = world().loadSceneAsync("B");
  EXPECT_EQ(readUntilDone(*load, 120).size(), 30u);
  EXPECT_EQ(world().sceneName(), "B");
}

TEST_F(AsyncLoadTest, HeldActivationWaitsAtNineTenthsUntilAllowed) {
  openA();
  std::shared_ptr<AsyncLoad> load = world().loadSceneAsync("B");
  load->allowSceneActivation = false;
  // 120 frames are two seconds, four times what the load needs, so it is the held activation that
  // stops it here and not a lack of time.
  frames(120);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world().sceneName(), "A");

  load->allowSceneActivation = true;
  // The loading itself is already over, so one frame is enough to switch the scene and move
  // progress from 0.9 to 1.
  frames(1);
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(world().sceneName(), "B");
}

TEST_F(AsyncLoadTest, ImmediateLoadInTheSameFrameCancelsTheBackgroundLoad) {
  openA();
  std::shared_ptr<AsyncLoad> load = world().loadSceneAsync("B");
  world().loadScene("C");
  // 60 frames are twice the time the background load needs. Had it survived the immediate load, B
  // would have replaced C by now.
  frames(60);
  EXPECT_EQ(world().sceneName(), "C");
  // A cancelled load stays unfinished, so code that waits for isDone alone would go on waiting.
  EXPECT_FALSE(load->isDone());
}

// ---------------------------------------------------------------------------
// Persistent objects and scene-loaded listeners.

TEST_F(ScenesTest, PersistentObjectsSurviveLoadsAndReloadsWithoutBeingAwokenAgain) {
  // The keeper exists before a scene is opened, so opening A is already the first change it has to
  // survive, followed by the load of B and the reload of B.
  GameObject& keeper = spawn("keeper");
  keeper.addComponent<DontDestroyOnLoad>();
  keeper.addComponent<Probe>();
  // The child carries no DontDestroyOnLoad of its own; it must get its persistence from its
  // parent.
  GameObject& child = spawn("keeperChild", &keeper);
  child.addComponent<Probe>();
  Ref<GameObject> keeperRef = &keeper;
  Ref<GameObject> childRef = &child;

  openA();
  world().loadScene("B");
  frames(1, kTinyFrame);
  world().reloadScene();
  frames(1, kTinyFrame);

  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(keeper.isPersistent());
  EXPECT_TRUE(child.isPersistent());
  EXPECT_EQ(world().find("a"), nullptr);
  EXPECT_NE(world().find("b"), nullptr);
  const std::vector<std::string> all = lines();
  // Whole lines are compared, so "keeperChild awake" does not count as "keeper awake". One awake
  // and one start across three scene changes mean that the object was kept and not rebuilt.
  EXPECT_EQ(std::count(all.begin(), all.end(), "keeper awake"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "keeper start"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "keeper onDestroy"), 0);
}

TEST_F(ScenesTest, DontDestroyOnLoadOnAChildKeepsItsWholeRoot) {
  scenes().add("WithKeeper", [](World& w) {
    GameObject& root = w.createObject("root");
    // The component sits on the child while the root has none, so the root can only survive if
    // persistence reaches upwards. Keeping the holder alone would tear it from its parent.
    w.createObject("holder", &root).addComponent<DontDestroyOnLoad>();
  });
  // Position 3 is the scene just added, after the three from the fixture.
  ASSERT_TRUE(world().openScene(3));
  world().loadScene("A");
  frames(1);
  EXPECT_NE(world().find("root"), nullptr);
  EXPECT_NE(world().find("holder"), nullptr);
}

TEST_F(ScenesTest, ListenersHearEveryLoadWithNameAndBuildPositionWhileTheirOwnerLives) {
  GameObject& keeper = spawn("keeper");
  keeper.addComponent<DontDestroyOnLoad>();
  keeper.addComponent<LoadListener>();
  GameObject& shortLived = spawn("shortLived");
  shortLived.addComponent<DontDestroyOnLoad>();
  auto* leaving = shortLived.addComponent<LoadListener>();

  ASSERT_TRUE(world().openScene(0));
  world().loadScene("C");
  frames(1);
  // Destroys the listener component and leaves its persistent object alone. The reload is
  // requested right after, so the listener must already be silent when that same frame ends with a
  // load.
  world().destroy(*leaving);
  world().reloadScene();
  frames(1);

  std::vector<std::string> heard;
  for (const std::string& line : lines()) {
    if (line.find(" heard ") != std::string::npos) heard.push_back(line);
  }
  // Two loads heard by two listeners and one heard by the keeper alone make five lines. Within a
  // load the listener registered first speaks first, and a reload is reported like any other load,
  // with the same name and position.
  EXPECT_THAT(heard, ElementsAre("keeper heard A 0", "shortLived heard A 0", "keeper heard C 2",
                                 "shortLived heard C 2", "keeper heard C 2"));
}

// A coin that bursts into sparkles when it goes: the sparkles spawned while
// the level unloads belong to the level and must not turn up in the menu.
TEST_F(ScenesTest, ObjectsSpawnedWhileTheOldSceneIsDestroyedGoWithIt) {
  openA();
  // Runs while scene A is being torn down, when the list of objects to destroy may already be
  // under way. The sparkles must still be counted as part of A.
  Probe::once("a onDestroy",
              [](Probe& p) { p.world().createObject("sparkles").addComponent<Probe>(); });
  world().loadScene("B");
  frames(1);
  EXPECT_EQ(world().sceneName(), "B");
  // The search includes inactive objects, so sparkles that were merely switched off would be found
  // as well.
  EXPECT_EQ(world().findIncludingInactive("sparkles"), nullptr);
}

TEST_F(ScenesTest, QuitIsPassedToTheSystem) {
  openA();
  world().quit();
  // Both are asked straight after the call with no frame in between, so the request must reach the
  // system at once.
  EXPECT_TRUE(world().quitRequested());
  EXPECT_TRUE(services().quitRequested());
}

}  // namespace
}  // namespace cc::coretest
