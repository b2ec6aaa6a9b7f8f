// The order in which components hear about their lives: scene builds, run-time
// additions, inactive objects, and changes made from inside notifications.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

// One row of the table: drive acts on a fresh world, and journal is the whole log expected
// afterwards, so an extra notification fails a case just as a missing one does.
struct LifecycleCase {
  std::string name;
  std::function<void(WorldTest&)> drive;
  std::vector<std::string> journal;
};

// At run time the probe has already been awoken, and its hooks have run, when this returns. Inside
// a scene builder that waits until the builder is done.
Probe* addProbe(GameObject& object) {
  return object.addComponent<Probe>();
}

// A scene of probes, one object per name, in that order; "built" is written
// when the builder returns.
void addProbeScene(WorldTest& t, std::vector<std::string> names) {
  // The names are captured by value because the builder runs later, in openScene, when this
  // function's parameter is gone.
  t.scenes().add("Probes", [names](World& w) {
    for (const std::string& name : names) addProbe(w.createObject(name));
    w.log().info("built");
  });
}

// Hooks are set at the point where they should begin to act: before the probe exists to catch
// awake or onEnable, or after a first frame to catch a later update. Most cases spend that first
// frame on getting start out of the way.
const std::vector<LifecycleCase>& lifecycleCases() {
  static const std::vector<LifecycleCase> cases = {
      {"scene is awoken after the whole scene is built",
       [](WorldTest& t) {
         // Awake and onEnable come in pairs, object by object, whereas start, update and
         // lateUpdate each run over all objects before the next phase begins.
         addProbeScene(t, {"a", "b"});
         t.world().openScene(0);
         t.markedFrames(1);
       },
       {"built", "a awake", "a onEnable", "b awake", "b onEnable", "frame", "a start", "b start",
        "a update", "b update", "a lateUpdate", "b lateUpdate"}},

      {"inactive scene object is awoken but enabled only when activated",
       [](WorldTest& t) {
         t.scenes().add("S", [](World& w) {
           GameObject& a = w.createObject("a");
           // The object is inactive before the probe is added, yet the probe is awoken once the
           // build ends. Only onEnable and start wait for the activation.
           a.setActive(false);
           addProbe(a);
         });
         t.world().openScene(0);
         t.markedFrames(1);
         t.object("a").setActive(true);
         t.markedFrames(1);
       },
       {"a awake", "frame", "a onEnable", "frame", "a start", "a update", "a lateUpdate"}},

      {"disabled scene component is awoken but enabled only when enabled",
       [](WorldTest& t) {
         // Disabling during the build leaves no onEnable or onDisable pair, since the probe hasn't
         // been awoken yet.
         t.scenes().add("S", [](World& w) { addProbe(w.createObject("a"))->setEnabled(false); });
         t.world().openScene(0);
         t.markedFrames(1);
         t.object("a").getComponent<Probe>()->setEnabled(true);
         t.markedFrames(1);
       },
       {"a awake", "frame", "a onEnable", "frame", "a start", "a update", "a lateUpdate"}},

      {"scene component destroyed by its builder hears nothing",
       [](WorldTest& t) {
         t.scenes().add("S", [](World& w) {
           GameObject& a = w.createObject("a");
           addProbe(a);
           // Not even onDestroy arrives, because the probe was never awoken. Compare the inactive
           // object further down, which was awoken and does get onDestroy.
           w.destroy(a);
           addProbe(w.createObject("b"));
         });
         t.world().openScene(0);
       },
       {"b awake", "b onEnable"}},

      {"scene awake that deactivates a later object keeps it from being enabled",
       [](WorldTest& t) {
         // The hook runs before b's turn. Being inactive costs b its onEnable but not its awake,
         // so the active state is looked at when b is reached, not when the scene pass begins.
         Probe::once("a awake", [](Probe& p) { p.world().find("b")->setActive(false); });
         addProbeScene(t, {"a", "b"});
         t.world().openScene(0);
       },
       {"built", "a awake", "a onEnable", "b awake"}},

      {"component added from a scene awake is awoken at once",
       [](WorldTest& t) {
         // By now the builder has returned, so n isn't queued behind the scene: its awake and
         // onEnable both run inside a's awake, ahead of a's own onEnable.
         Probe::once("a awake", [](Probe& p) { addProbe(p.world().createObject("n")); });
         addProbeScene(t, {"a"});
         t.world().openScene(0);
       },
       {"built", "a awake", "n awake", "n onEnable", "a onEnable"}},

      {"component added at run time is enabled at once and started next frame",
       [](WorldTest& t) {
         addProbe(t.spawn("a"));
         t.log().info("added");
         t.markedFrames(1);
       },
       {"a awake", "a onEnable", "added", "frame", "a start", "a update", "a lateUpdate"}},

      {"component added during an update joins from the next frame",
       [](WorldTest& t) {
         addProbe(t.spawn("b"));
         t.markedFrames(1);
         // The new probe c is awoken and enabled in the middle of b's update but gets neither
         // update nor lateUpdate in that frame. Its start falls in the next frame's start phase,
         // before b's update there.
         Probe::once("b update", [&t](Probe&) { addProbe(t.spawn("c")); });
         t.markedFrames(2);
       },
       {"b awake", "b onEnable", "frame", "b start", "b update", "b lateUpdate", "frame",
        "b update", "c awake", "c onEnable", "b lateUpdate", "frame", "c start", "b update",
        "c update", "b lateUpdate", "c lateUpdate"}},

      {"component added to an inactive object is only awoken",
       [](WorldTest& t) {
         GameObject& a = t.spawn("a");
         a.setActive(false);
         addProbe(a);
         t.markedFrames(1);
         a.setActive(true);
         t.markedFrames(1);
       },
       {"a awake", "frame", "a onEnable", "frame", "a start", "a update", "a lateUpdate"}},

      {"child of an inactive parent is enabled with its parent",
       [](WorldTest& t) {
         GameObject& parent = t.spawn("p");
         parent.setActive(false);
         // The child's own active flag is never touched. Its parent alone keeps it from being
         // enabled, and activating the parent is enough to enable it.
         addProbe(t.spawn("c", &parent));
         t.markedFrames(1);
         parent.setActive(true);
         t.markedFrames(1);
       },
       {"c awake", "frame", "c onEnable", "frame", "c start", "c update", "c lateUpdate"}},

      {"disabling itself in onEnable holds its start back until enabled",
       [](WorldTest& t) {
         // The hook runs inside onEnable, so onDisable follows at once. The first frame then
         // passes in silence, and the start still owed is delivered in the first frame after the
         // probe is enabled again.
         Probe::once("a onEnable", [](Probe& p) { p.setEnabled(false); });
         Probe* probe = addProbe(t.spawn("a"));
         t.markedFrames(1);
         probe->setEnabled(true);
         t.markedFrames(1);
       },
       {"a awake", "a onEnable", "a onDisable", "frame", "a onEnable", "frame", "a start",
        "a update", "a lateUpdate"}},

      {"re-enabled before its start phase it starts once",
       [](WorldTest& t) {
         Probe* probe = addProbe(t.spawn("a"));
         probe->setEnabled(false);
         probe->setEnabled(true);
         // The probe was enabled twice before this, so a start queued for each onEnable would show
         // up twice. The second frame proves that none is left over.
         t.markedFrames(2);
       },
       {"a awake", "a onEnable", "a onDisable", "a onEnable", "frame", "a start", "a update",
        "a lateUpdate", "frame", "a update", "a lateUpdate"}},

      {"toggling its object repeats onDisable and onEnable but never start",
       [](WorldTest& t) {
         GameObject& a = t.spawn("a");
         addProbe(a);
         t.markedFrames(1);
         a.setActive(false);
         a.setActive(true);
         t.markedFrames(1);
       },
       {"a awake", "a onEnable", "frame", "a start", "a update", "a lateUpdate", "a onDisable",
        "a onEnable", "frame", "a update", "a lateUpdate"}},

      {"deactivating its object in start skips its updates",
       [](WorldTest& t) {
         // The probe loses its place in the same frame: after start and onDisable neither update
         // nor lateUpdate follows, and the second frame adds only its marker.
         Probe::once("a start", [](Probe& p) { p.gameObject().setActive(false); });
         addProbe(t.spawn("a"));
         t.markedFrames(2);
       },
       {"a awake", "a onEnable", "frame", "a start", "a onDisable", "frame"}},

      {"disabling a later component in update skips its update and lateUpdate",
       [](WorldTest& t) {
         addProbe(t.spawn("a"));
         Probe* b = addProbe(t.spawn("b"));
         t.markedFrames(1);
         // Registered after the first frame, so it fires in the second. Update visits a before b,
         // so b is switched off before its turn and the running pass must skip it.
         Probe::once("a update", [b](Probe&) { b->setEnabled(false); });
         t.markedFrames(1);
       },
       {"a awake", "a onEnable", "b awake", "b onEnable", "frame", "a start", "b start", "a update",
        "b update", "a lateUpdate", "b lateUpdate", "frame", "a update", "b onDisable",
        "a lateUpdate"}},

      {"enabling a started component during update gives it this frame's lateUpdate",
       [](WorldTest& t) {
         Probe* a = addProbe(t.spawn("a"));
         addProbe(t.spawn("b"));
         t.markedFrames(1);
         // a comes before b, so its turn in the update pass is over when b's hook enables it. It
         // gets no update in that frame but does get lateUpdate, because it has already started. A
         // probe that still owes its start, like c in the earlier case, gets neither.
         a->setEnabled(false);
         Probe::once("b update", [a](Probe&) { a->setEnabled(true); });
         t.markedFrames(1);
       },
       {"a awake", "a onEnable", "b awake", "b onEnable", "frame", "a start", "b start", "a update",
        "b update", "a lateUpdate", "b lateUpdate", "a onDisable", "frame", "b update",
        "a onEnable", "a lateUpdate", "b lateUpdate"}},

      {"deactivating the parent from a child's update disables both",
       [](WorldTest& t) {
         GameObject& parent = t.spawn("p");
         addProbe(parent);
         addProbe(t.spawn("c", &parent));
         t.markedFrames(1);
         // The parent has had its update by the time the child acts. onDisable goes to the parent
         // first and then the child, and both miss this frame's lateUpdate.
         Probe::once("c update", [&parent](Probe&) { parent.setActive(false); });
         t.markedFrames(2);
       },
       {"p awake", "p onEnable", "c awake", "c onEnable", "frame", "p start", "c start", "p update",
        "c update", "p lateUpdate", "c lateUpdate", "frame", "p update", "c update", "p onDisable",
        "c onDisable", "frame"}},

      {"destroying an object tells its children first",
       [](WorldTest& t) {
         GameObject& parent = t.spawn("p");
         addProbe(parent);
         addProbe(t.spawn("c", &parent));
         // The reverse of deactivation: the child gets both onDisable and onDestroy before the
         // parent hears anything.
         t.world().destroy(parent);
       },
       {"p awake", "p onEnable", "c awake", "c onEnable", "c onDisable", "c onDestroy",
        "p onDisable", "p onDestroy"}},

      {"destroying an inactive object sends onDestroy only",
       [](WorldTest& t) {
         GameObject& a = t.spawn("a");
         a.setActive(false);
         addProbe(a);
         // The probe was never enabled, so there is no onDisable to pair with. Having been awoken
         // is enough to be told of the destruction.
         t.world().destroy(a);
         t.markedFrames(1);
       },
       {"a awake", "a onDestroy", "frame"}},

      {"destroying itself in update ends it before lateUpdate",
       [](WorldTest& t) {
         addProbe(t.spawn("a"));
         addProbe(t.spawn("b"));
         t.markedFrames(1);
         // Both onDisable and onDestroy arrive inside a's own update, before b's turn. The pass
         // under way must survive losing its current entry and still reach b.
         Probe::once("a update", [](Probe& p) { p.world().destroy(p.gameObject()); });
         t.markedFrames(2);
       },
       {"a awake",      "a onEnable",   "b awake",  "b onEnable",  "frame",
        "a start",      "b start",      "a update", "b update",    "a lateUpdate",
        "b lateUpdate", "frame",        "a update", "a onDisable", "a onDestroy",
        "b update",     "b lateUpdate", "frame",    "b update",    "b lateUpdate"}},

      {"physics step comes after start and before update",
       [](WorldTest& t) {
         addProbe(t.spawn("a"));
         // A frame as long as the fixed step runs one physics step, which the usual 0.001 s frame
         // never does.
         t.markedFrames(1, Time::kFixedDeltaTime);
       },
       {"a awake", "a onEnable", "frame", "a start", "a fixedUpdate", "a update", "a lateUpdate"}},

      {"component enabled during a physics step starts in the same frame",
       [](WorldTest& t) {
         addProbe(t.spawn("a"));
         Probe* b = addProbe(t.spawn("b"));
         // Disabled before its first frame, b still owes its start when the physics step enables
         // it. It starts after that step and before update, so pending starts are looked at again
         // once physics is done. It gets no fixedUpdate from the step that enabled it.
         b->setEnabled(false);
         Probe::once("a fixedUpdate", [b](Probe&) { b->setEnabled(true); });
         t.markedFrames(1, Time::kFixedDeltaTime);
       },
       {"a awake", "a onEnable", "b awake", "b onEnable", "b onDisable", "frame", "a start",
        "a fixedUpdate", "b onEnable", "b start", "a update", "b update", "a lateUpdate",
        "b lateUpdate"}},
  };
  return cases;
}

// Adds the table row as parameter to the shared world fixture, whose members are public so that
// the rows' lambdas can call them.
class LifecycleTest : public WorldTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, NotificationsArriveInTheDocumentedOrder) {
  GetParam().drive(*this);
  EXPECT_EQ(lines(), GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(Journal, LifecycleTest, ::testing::ValuesIn(lifecycleCases()),
                         test::CaseName());

// ---------------------------------------------------------------------------
// One frame's phases, each witnessed once.

class PhaseJournal : public Subsystem {
 public:
  using Subsystem::Subsystem;
  // Both calls write to the same log as the witness component, which places the subsystem's turn
  // among the component phases: after fixedUpdate here, and between the routines and lateUpdate
  // for frameUpdate.
  void fixedStep(double) override { world().log().info("subsystem fixedStep"); }
  void frameUpdate() override { world().log().info("subsystem frameUpdate"); }
};

class PhaseWitness : public Component {
  CC_COMPONENT(PhaseWitness)
 public:
  // Registers Ping under its name, since the test schedules it by the string "Ping".
  static void describe(ClassBuilder<PhaseWitness>& c) { c.op("Ping", &PhaseWitness::Ping); }
  void fixedUpdate() override { log().info("fixedUpdate"); }
  void onTap() override { log().info("tap"); }
  void update() override { log().info("update"); }
  void lateUpdate() override {
    log().info("lateUpdate");
    // Asked for in the middle of the frame, but the journal shows the old scene being destroyed
    // only after lateUpdate.
    if (switchScene) world().loadScene("Next");
  }
  void onDestroy() override { log().info("old scene destroyed"); }
  void Ping() { log().info("timer"); }
  // Suspends at once, so the line is written when a later frame resumes the routine and not when
  // it is started.
  Routine nextFrameThenWrite() {
    co_await nextFrame();
    log().info("routine");
  }
  bool switchScene = false;
};

TEST_F(WorldTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  scenes().add("First", [](World& w) {
    GameObject& witness = w.createObject("witness");
    witness.addComponent<PhaseWitness>();
    // Without an enabled tap target on the object the tap below wouldn't reach the witness.
    witness.addComponent<TapCollider>();
  });
  scenes().add("Next", [](World& w) { w.log().info("next scene built"); });
  ASSERT_TRUE(world().openScene(0));
  // Requested before the first frame so that the subsystem is in the world for the frame under
  // test.
  world().system<PhaseJournal>();
  frames(1);  // starts the witness; 1/60 s is short of a physics step

  auto* witness = world().findObjectOfType<PhaseWitness>();
  ASSERT_NE(witness, nullptr);
  // Timer, routine, tap and scene switch are all set up between frames, so that the next frame has
  // one thing to do in each phase. The zero delay doesn't make Ping run here: it waits for the
  // timer phase, after update.
  witness->invoke("Ping", 0.0);
  witness->startRoutine(witness->nextFrameThenWrite());
  world().tap(witness->gameObject());
  witness->switchScene = true;
  // Leaves out what the first frame wrote, such as the witness's first update.
  markLog();
  // Runs exactly one physics step even if the first frame's time is carried over: 1/60 s is less
  // than a step, so the sum stays below two.
  frames(1, Time::kFixedDeltaTime);

  EXPECT_EQ(linesSinceMark(),
            (std::vector<std::string>{"fixedUpdate", "subsystem fixedStep", "tap", "update",
                                      "timer", "routine", "subsystem frameUpdate", "lateUpdate",
                                      "old scene destroyed", "next scene built"}));
}

}  // namespace
}  // namespace cc::coretest
