// Resumable routines: what each wait waits for, and when a routine ends.
#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets a flag when the routine's frame is freed, so a test can see that a
// stopped routine is really gone.
class FrameFreed {
 public:
  // The flag is written when the routine's frame goes, so it must outlive the routine. Tests that
  // use it therefore declare it before the routine starts.
  explicit FrameFreed(bool* flag) : flag_(flag) {}
  // A copy would set the flag when the copy itself went away, while the routine's frame was still
  // there.
  FrameFreed(const FrameFreed&) = delete;
  FrameFreed& operator=(const FrameFreed&) = delete;
  ~FrameFreed() { *flag_ = true; }

 private:
  bool* flag_;
};

class Runner : public Component {
  CC_COMPONENT(Runner)
 public:
  // The wait is a by-value parameter, so it is kept in the routine's own frame and does not depend
  // on the caller's temporary.
  Routine waitOnce(Routine::Wait wait) {
    co_await std::move(wait);
    noteResume();
  }
  Routine nextFrames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await nextFrame();
      noteResume();
    }
  }
  Routine untilFrame(uint64_t frame) {
    // The condition reads the frame count each time it is asked, so it first holds in the frame
    // given.
    co_await waitUntil([this, frame] { return world().time().frameCount() >= frame; });
    noteResume();
  }
  Routine writeBeforeAndAfter() {
    log().info("before the first wait");
    co_await nextFrame();
    log().info("after the first wait");
  }
  Routine everyFrameUntilStopped(bool* freed) {
    // A local of the routine, so it lives in its frame. The loop below never ends by itself, which
    // means the flag can only be set when the frame is destroyed from outside.
    FrameFreed guard(freed);
    for (;;) {
      co_await nextFrame();
      noteResume();
    }
  }
  Routine deactivateOwnObjectThenWait() {
    co_await nextFrame();
    // Switching off its own object does not cut the routine off in the middle: the next line still
    // runs, and the routine ends at the following wait.
    gameObject().setActive(false);
    log().info("runs on to its next wait");
    co_await nextFrame();
    log().info("never");
  }
  Routine destroyOwnComponentThenWait() {
    co_await nextFrame();
    // The component is still used after this, by the log line below, so destroying it must not
    // free it or this routine's frame while the body is running.
    world().destroy(*this);
    log().info("runs on to its next wait");
    co_await nextFrame();
    log().info("never");
  }
  Routine startAnother() {
    // The inner routine runs to its first wait right here, before the outer one reaches its own.
    // The two then resume independently.
    startRoutine(nextFrames(2));
    co_await nextFrame();
    log().info("outer resumed");
  }

  void noteResume() { resumedIn.push_back(world().time().frameCount()); }

  std::vector<uint64_t> resumedIn;
};

class RoutinesTest : public WorldTest {
 public:
  // Made on first use. The pointer is not cleared when a test destroys the component, so after
  // that the component must be looked up in the world instead.
  Runner& runner() {
    if (!runner_) runner_ = spawn("r").addComponent<Runner>();
    return *runner_;
  }

 private:
  Runner* runner_ = nullptr;
};

// ---------------------------------------------------------------------------
// What each wait waits for, at 60 frames a second, started before frame 1.

struct WaitCase {
  std::string name;
  float timeScale;
  std::function<Routine(Runner&)> routine;
  int frames;
  // The frame numbers in which the routine must resume; an empty list means it must not resume at
  // all.
  std::vector<uint64_t> resumedIn;
};

// The numbers follow from 60 frames a second: half a second is 30 frames, and at time scale 2 game
// time runs twice as fast, so it takes 15. At scale 0 game time stands still, and even 120 frames
// bring no resume, while real seconds still end at frame 30. A wait of 0 seconds does not continue
// at once but in frame 1.
const std::vector<WaitCase>& waitCases() {
  static const std::vector<WaitCase> cases = {
      {"game seconds resume once game time has passed",
       1.0f,
       [](Runner& r) { return r.waitOnce(waitForSeconds(0.5)); },
       40,
       {30}},
      {"game seconds follow the time scale",
       2.0f,
       [](Runner& r) { return r.waitOnce(waitForSeconds(0.5)); },
       40,
       {15}},
      {"game seconds are held at time scale 0",
       0.0f,
       [](Runner& r) { return r.waitOnce(waitForSeconds(0.5)); },
       120,
       {}},
      {"real seconds run at time scale 0",
       0.0f,
       [](Runner& r) { return r.waitOnce(waitForRealSeconds(0.5)); },
       40,
       {30}},
      {"real seconds ignore a fast time scale",
       2.0f,
       [](Runner& r) { return r.waitOnce(waitForRealSeconds(0.5)); },
       40,
       {30}},
      {"no seconds still wait for the next frame",
       1.0f,
       [](Runner& r) { return r.waitOnce(waitForSeconds(0.0)); },
       5,
       {1}},
      {"next frame resumes once a frame",
       1.0f,
       [](Runner& r) { return r.nextFrames(3); },
       5,
       {1, 2, 3}},
      {"next frame runs at time scale 0",
       0.0f,
       [](Runner& r) { return r.nextFrames(2); },
       5,
       {1, 2}},
      {"condition resumes in the first frame it holds",
       1.0f,
       [](Runner& r) { return r.untilFrame(5); },
       10,
       {5}},
  };
  return cases;
}

class WaitTest : public RoutinesTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, RoutineResumesWhenItsWaitIsOver) {
  // Set before the routine starts, so the whole wait runs at the row's time scale.
  world().time().setTimeScale(GetParam().timeScale);
  runner().startRoutine(GetParam().routine(runner()));
  frames(GetParam().frames);
  EXPECT_EQ(runner().resumedIn, GetParam().resumedIn);
}

INSTANTIATE_TEST_SUITE_P(Routines, WaitTest, ::testing::ValuesIn(waitCases()), test::CaseName());

TEST_F(RoutinesTest, RunsAtOnceUpToItsFirstWait) {
  runner().startRoutine(runner().writeBeforeAndAfter());
  // No frame has run yet, so this line can only have come from startRoutine itself.
  EXPECT_THAT(lines(), ElementsAre("before the first wait"));
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("before the first wait", "after the first wait"));
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutinesTest, StartedDuringAFrameResumesInALaterFrame) {
  runner().gameObject().addComponent<Probe>();
  frames(1);
  // The probe shares the runner's object, and its hook fires in the update of frame 2. The routine
  // started there must wait for frame 3 and not resume later in frame 2.
  Probe::once("r update", [this](Probe&) { runner().startRoutine(runner().nextFrames(1)); });
  frames(2);
  EXPECT_THAT(runner().resumedIn, ElementsAre(3));
}

TEST_F(RoutinesTest, RoutineStartedFromARoutineRunsAlongside) {
  runner().startRoutine(runner().startAnother());
  frames(3);
  // Both entries come from the inner routine, which waits twice. The outer one writes a log line
  // instead of an entry.
  EXPECT_THAT(runner().resumedIn, ElementsAre(1, 2));
  EXPECT_THAT(lines(), ElementsAre("outer resumed"));
}

TEST_F(RoutinesTest, DisablingTheComponentLeavesItsRoutinesRunning) {
  runner().startRoutine(runner().nextFrames(2));
  // Only the component is switched off here; its object stays active. Deactivating the object does
  // end routines, as the end cases show.
  runner().setEnabled(false);
  frames(3);
  EXPECT_THAT(runner().resumedIn, ElementsAre(1, 2));
}

// ---------------------------------------------------------------------------
// When a routine ends for good.

struct EndCase {
  std::string name;
  std::function<void(WorldTest&, Runner&)> end;
};

const std::vector<EndCase>& endCases() {
  static const std::vector<EndCase> cases = {
      {"component destroyed", [](WorldTest& w, Runner& r) { w.world().destroy(r); }},
      {"object destroyed", [](WorldTest& w, Runner& r) { w.world().destroy(r.gameObject()); }},
      {"all routines stopped", [](WorldTest&, Runner& r) { r.stopAllRoutines(); }},
      {"object deactivated and activated again",
       [](WorldTest&, Runner& r) {
         // Activating again must not bring the routine back: it ended when the object became
         // inactive.
         r.gameObject().setActive(false);
         r.gameObject().setActive(true);
       }},
      {"parent deactivated and activated again",
       [](WorldTest& w, Runner& r) {
         GameObject& parent = w.spawn("parent");
         r.gameObject().setParent(&parent);
         // The runner's own active flag is not touched; it becomes inactive only through its
         // parent, and that must end the routine too.
         parent.setActive(false);
         parent.setActive(true);
       }},
  };
  return cases;
}

class EndTest : public RoutinesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, RoutineNeverResumesAndItsFrameIsFreed) {
  bool freed = false;
  runner().startRoutine(runner().everyFrameUntilStopped(&freed));
  frames(2);
  // A copy taken while the runner surely exists, since some rows destroy it.
  const std::vector<uint64_t> before = runner().resumedIn;
  ASSERT_THAT(before, ElementsAre(1, 2));

  GetParam().end(*this, runner());
  frames(3);
  // Looks the runner up afresh, because in the two destroy rows it is gone and its record must not
  // be read. The argument includes inactive objects, so a runner left inactive would still be
  // checked.
  if (Runner* alive = world().findObjectOfType<Runner>(true)) {
    EXPECT_EQ(alive->resumedIn, before);
  }
  EXPECT_EQ(world().runningRoutineCount(), 0u);
  // Not resuming is not enough: the frame must be freed as well, or a stopped routine would keep
  // its memory and locals.
  EXPECT_TRUE(freed);
}

INSTANTIATE_TEST_SUITE_P(Routines, EndTest, ::testing::ValuesIn(endCases()), test::CaseName());

TEST_F(RoutinesTest, DeactivatingItsOwnObjectLetsTheBodyRunToItsNextWaitOnly) {
  runner().startRoutine(runner().deactivateOwnObjectThenWait());
  frames(3);
  EXPECT_THAT(lines(), ElementsAre("runs on to its next wait"));
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutinesTest, DestroyingItsOwnComponentLetsTheBodyRunToItsNextWaitOnly) {
  runner().startRoutine(runner().destroyOwnComponentThenWait());
  frames(3);
  EXPECT_THAT(lines(), ElementsAre("runs on to its next wait"));
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutinesTest, StartingOnAnInactiveObjectLogsAnErrorAndDoesNotRun) {
  runner().gameObject().setActive(false);
  runner().startRoutine(runner().writeBeforeAndAfter());
  frames(2);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0], HasSubstr("'r'"));
  // The body is not entered at all: even the part before the first wait, which would otherwise run
  // at once, is left out.
  EXPECT_THAT(lines(), ::testing::Not(::testing::Contains("before the first wait")));
  EXPECT_EQ(world().runningRoutineCount(), 0u);
}

TEST_F(RoutinesTest, RoutinesStillWaitingWhenTheWorldEndsAreFreed) {
  // Declared outside the block, because the flag is written while shortRun is being destroyed at
  // the closing brace.
  bool freed = false;
  {
    World shortRun(setup());
    Runner* r = shortRun.createObject("r").addComponent<Runner>();
    r->startRoutine(r->everyFrameUntilStopped(&freed));
    shortRun.frame(kFrame60);
  }
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace cc::coretest
