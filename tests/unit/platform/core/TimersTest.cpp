// Delayed and repeating calls of operations by name, in game time.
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
using ::testing::IsEmpty;

// Remembers the frames its operations were called in.
class Caller : public Component {
  CC_COMPONENT(Caller)
 public:
  // Timers find operations by the names given here. Aim takes an argument and is registered all
  // the same, because one test needs a known operation that a timer cannot call.
  static void describe(ClassBuilder<Caller>& c) {
    c.op("Ping", &Caller::Ping)
        .op("Other", &Caller::Other)
        .op("Chain", &Caller::Chain)
        .op("Tick", &Caller::Tick)
        .op("Aim", &Caller::Aim)
        .op("SelfDestruct", &Caller::SelfDestruct);
  }
  void Ping() { pings.push_back(world().time().frameCount()); }
  void Other() { others.push_back(world().time().frameCount()); }
  // Schedules a call due at once from inside a timer call.
  void Chain() { invoke("Ping", 0.0); }
  // A countdown: what it says depends on the value set after it was started.
  void Tick() { log().info("tick " + std::to_string(remaining--)); }
  // Shares its field with the countdown, so a test can tell from remaining whether Aim was called.
  void Aim(int target) { remaining = target; }
  // Destroys the component while its own timer call is still running, the hardest moment for the
  // timer list to lose an owner.
  void SelfDestruct() { world().destroy(*this); }

  std::vector<uint64_t> pings;
  std::vector<uint64_t> others;
  int remaining = 0;
};

class TimersTest : public WorldTest {
 public:
  // Creates the component on first use, on an object named "a"; the test for unknown operations
  // looks for that name in the error.
  Caller& caller() {
    if (!caller_) caller_ = spawn("a").addComponent<Caller>();
    return *caller_;
  }

 private:
  Caller* caller_ = nullptr;
};

// ---------------------------------------------------------------------------
// When calls run, at 60 frames a second, scheduled before the first frame.

struct ScheduleCase {
  std::string name;
  float timeScale;
  std::function<void(Caller&)> schedule;
  int frames;
  std::vector<uint64_t> pingFrames;
};

// A call runs in the first frame whose game time has reached its due time, and frames count from
// 1. At 60 frames a second 0.1 s is reached in frame 6; a period of 0.5 s from 0 falls due at 0,
// 0.5 and 1.0 s, in frames 1, 30 and 60.
const std::vector<ScheduleCase>& scheduleCases() {
  static const std::vector<ScheduleCase> cases = {
      {"delayed call runs once when its game time comes",
       1.0f,
       [](Caller& c) { c.invoke("Ping", 0.1); },
       30,
       {6}},
      {"call due at once runs in the first timer phase",
       1.0f,
       [](Caller& c) { c.invoke("Ping", 0.0); },
       5,
       {1}},
      {"negative delay counts as none", 1.0f, [](Caller& c) { c.invoke("Ping", -1.0); }, 5, {1}},
      {"repeating call runs at once then every period",
       1.0f,
       [](Caller& c) { c.invokeRepeating("Ping", 0.0, 0.5); },
       66,
       {1, 30, 60}},
      {"repeating call waits for its first delay",
       1.0f,
       [](Caller& c) { c.invokeRepeating("Ping", 0.25, 0.5); },
       66,
       {15, 45}},
      {"several pending calls with one name all run",
       1.0f,
       [](Caller& c) {
         // The later call is scheduled first, so the result 6, 12 shows that calls run by due time
         // and not in the order they were made, and that the second request does not replace the
         // first.
         c.invoke("Ping", 0.2);
         c.invoke("Ping", 0.1);
       },
       30,
       {6, 12}},
      {"half time scale doubles the wait",
       0.5f,
       [](Caller& c) { c.invoke("Ping", 0.1); },
       30,
       {12}},
      {"time scale 0 holds a delayed call",
       0.0f,
       [](Caller& c) { c.invoke("Ping", 0.1); },
       120,
       {}},
      {"time scale 0 holds a repeating call after its first",
       0.0f,
       [](Caller& c) { c.invokeRepeating("Ping", 0.0, 0.5); },
       120,
       {1}},
  };
  return cases;
}

class ScheduleTest : public TimersTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTest, CallsRunInTheFramesTheirGameTimeComes) {
  // The scale is set before the first frame, so it covers the whole run. At scale 0 a call due at
  // once still runs, since its time has already come, while one due later waits.
  world().time().setTimeScale(GetParam().timeScale);
  GetParam().schedule(caller());
  frames(GetParam().frames);
  EXPECT_EQ(caller().pings, GetParam().pingFrames);
}

INSTANTIATE_TEST_SUITE_P(Timers, ScheduleTest, ::testing::ValuesIn(scheduleCases()),
                         test::CaseName());

TEST_F(TimersTest, HeldCallResumesWhenTimeRunsAgain) {
  world().time().setTimeScale(0.0f);
  caller().invoke("Ping", 0.1);
  frames(120);
  // After two stopped seconds the call must still be pending, neither run nor dropped.
  EXPECT_TRUE(caller().isInvoking("Ping"));
  world().time().setTimeScale(1.0f);
  frames(10);
  // The delay is measured in game time, so none of it passed in the 120 stopped frames. Six
  // running frames then make up 0.1 s: 120 + 6 = 126.
  EXPECT_THAT(caller().pings, ElementsAre(126));
}

// A spinning light blinks every 15 ms of game time; at 60 frames a second that
// is more than one blink per frame, and half a second still holds 34 blinks
// (at 0, 15, ..., 495 ms).
TEST_F(TimersTest, RepeatingCallFasterThanTheFrameRateKeepsItsPeriod) {
  // One call per frame would give just 30. Reaching 34 takes a next due time counted from the last
  // due time instead of from the frame, and a second call within a frame when two have come due.
  caller().invokeRepeating("Ping", 0.0, 0.015);
  frames(30);
  EXPECT_EQ(caller().pings.size(), 34u);
}

// ---------------------------------------------------------------------------
// Cancelling and asking.

TEST_F(TimersTest, CancelByNameDropsEveryPendingCallOfThatNameOnly) {
  caller().invoke("Ping", 0.1);
  caller().invoke("Ping", 0.2);
  // A single call and a repeating one are pending under the same name, and this one is already
  // due. One cancel has to remove both kinds before the next timer phase.
  caller().invokeRepeating("Ping", 0.0, 0.05);
  caller().invoke("Other", 0.1);
  caller().cancelInvoke("Ping");
  EXPECT_FALSE(caller().isInvoking("Ping"));
  EXPECT_TRUE(caller().isInvoking("Other"));
  frames(30);
  EXPECT_THAT(caller().pings, IsEmpty());
  EXPECT_THAT(caller().others, ElementsAre(6));
}

TEST_F(TimersTest, CancelAllDropsEveryCallOfTheComponent) {
  caller().invoke("Ping", 0.1);
  caller().invokeRepeating("Other", 0.0, 0.05);
  // Without a name the cancel covers the whole component, here two calls with different names, one
  // single and one repeating.
  caller().cancelInvoke();
  frames(30);
  EXPECT_THAT(caller().pings, IsEmpty());
  EXPECT_THAT(caller().others, IsEmpty());
}

TEST_F(TimersTest, CancellingOneComponentLeavesAnothersCallsOfTheSameName) {
  // A second component with the same operation name on another object. Pending calls must be
  // matched by owner as well as by name, or the cancel below would silence both.
  Caller* other = spawn("b").addComponent<Caller>();
  caller().invoke("Ping", 0.1);
  other->invoke("Ping", 0.1);
  caller().cancelInvoke("Ping");
  EXPECT_TRUE(other->isInvoking("Ping"));
  frames(10);
  EXPECT_THAT(other->pings, ElementsAre(6));
}

TEST_F(TimersTest, IsInvokingFollowsTheCallsLife) {
  EXPECT_FALSE(caller().isInvoking("Ping"));
  caller().invoke("Ping", 0.1);
  caller().invokeRepeating("Other", 0.0, 0.5);
  EXPECT_TRUE(caller().isInvoking("Ping"));
  // Six frames are exactly 0.1 s, so the single call has just run when it is asked about.
  frames(6);
  EXPECT_FALSE(caller().isInvoking("Ping")) << "a single call is over once it ran";
  EXPECT_TRUE(caller().isInvoking("Other")) << "a repeating call stays pending";
}

// ---------------------------------------------------------------------------
// Where a call due at once runs.

// The countdown is started before its start value is set, as a level's
// start-up does; its first tick must already say 3, and come in the timer
// phase after every update rather than inside the starting update.
TEST_F(TimersTest, CallDueAtOnceRunsInTheTimerPhaseWithValuesSetAfterScheduling) {
  // Built by hand rather than with caller(), since the test needs probes on two objects to show
  // where the tick falls between their updates.
  GameObject& a = spawn("a");
  a.addComponent<Probe>();
  auto* countdown = a.addComponent<Caller>();
  spawn("z").addComponent<Probe>();
  // Gets the starts of both probes over with, so the marked frame holds just the regular phases.
  frames(1, kTinyFrame);
  Probe::once("a update", [countdown](Probe&) {
    // If this called Tick directly, the log would say "tick 0", because remaining gets its value
    // one line later. Waiting for the timer phase gives "tick 3".
    countdown->invokeRepeating("Tick", 0.0, 1.0);
    countdown->remaining = 3;
  });
  markLog();
  frames(1, kTinyFrame);
  // The tick stands after the last update and before the first lateUpdate, so the timer phase lies
  // between the two.
  EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"a update", "z update", "tick 3",
                                                        "a lateUpdate", "z lateUpdate"}));
}

TEST_F(TimersTest, CallDueAtOnceScheduledByATimerCallRunsNextFrame) {
  // Chain runs in frame 1 and schedules Ping with no delay, yet Ping runs in frame 2. Calls made
  // during the timer phase wait for the next one, so operations that keep scheduling each other
  // cannot hold up a frame.
  caller().invoke("Chain", 0.0);
  frames(3);
  EXPECT_THAT(caller().pings, ElementsAre(2));
}

class Starter : public Component {
  CC_COMPONENT(Starter)
 public:
  static void describe(ClassBuilder<Starter>& c) { c.op("Go", &Starter::Go); }
  // Scheduled while the scene is being opened, before a frame has run.
  void awake() override { invoke("Go", 0.0); }
  void Go() { log().info("go in frame " + std::to_string(world().time().frameCount())); }
};

TEST_F(TimersTest, CallScheduledInASceneAwakeRunsInTheFirstFrame) {
  scenes().add("S", [](World& w) { w.createObject("s").addComponent<Starter>(); });
  world().openScene(0);
  // Opening the scene must not run the call, even though it is due at once; it waits for the timer
  // phase of frame 1.
  EXPECT_THAT(lines(), IsEmpty());
  frames(2);
  EXPECT_THAT(lines(), ElementsAre("go in frame 1"));
}

// ---------------------------------------------------------------------------
// Inactive and destroyed owners.

struct QuietOwnerCase {
  std::string name;
  // Makes the owner inactive or disabled without destroying it, after a call has been scheduled.
  std::function<void(Caller&)> silence;
};

class InactiveOwnerTest : public TimersTest,
                          public ::testing::WithParamInterface<QuietOwnerCase> {};

TEST_P(InactiveOwnerTest, TimersKeepRunning) {
  caller().invoke("Ping", 0.1);
  GetParam().silence(caller());
  frames(10);
  // Frame 6 is the same as for an active owner, so being inactive neither drops nor delays the
  // call.
  EXPECT_THAT(caller().pings, ElementsAre(6));
}

INSTANTIATE_TEST_SUITE_P(
    Timers, InactiveOwnerTest,
    ::testing::Values(QuietOwnerCase{"object deactivated",
                                     [](Caller& c) { c.gameObject().setActive(false); }},
                      QuietOwnerCase{"component disabled", [](Caller& c) { c.setEnabled(false); }},
                      QuietOwnerCase{"parent deactivated",
                                     [](Caller& c) {
                                       // The object becomes inactive through its parent here;
                                       // setActive is called on the parent alone.
                                       GameObject& parent = c.world().createObject("parent");
                                       c.gameObject().setParent(&parent);
                                       parent.setActive(false);
                                     }}),
    test::CaseName());

struct DestroyCase {
  std::string name;
  // Takes the fixture as well as the component, because some cases have to spawn a parent or run a
  // frame themselves.
  std::function<void(WorldTest&, Caller&)> destroy;
};

class DestroyedOwnerTest : public TimersTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedOwnerTest, TimersAreCancelled) {
  Caller& c = caller();
  // From here on the test asks the reference instead of touching c, which may be gone after the
  // destroy.
  Ref<Caller> ref = &c;
  c.invoke("Ping", 0.1);
  c.invokeRepeating("Other", 0.0, 0.05);
  GetParam().destroy(*this, c);
  // Asked before the test runs another frame, so the pending calls must go with the destroy
  // request and not wait until the component is finally removed.
  EXPECT_EQ(world().timers().pendingCount(), 0u);
  frames(30);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world().timers().pendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Timers, DestroyedOwnerTest,
                         ::testing::Values(DestroyCase{"component destroyed",
                                                       [](WorldTest& fixture, Caller& c) {
                                                         fixture.world().destroy(c);
                                                       }},
                                           DestroyCase{"object destroyed",
                                                       [](WorldTest& fixture, Caller& c) {
                                                         fixture.world().destroy(c.gameObject());
                                                       }},
                                           DestroyCase{"parent destroyed",
                                                       [](WorldTest& fixture, Caller& c) {
                                                         GameObject& parent =
                                                             fixture.spawn("parent");
                                                         c.gameObject().setParent(&parent);
                                                         // The component is two levels below what is
                                                         // destroyed, so the cancelling has to reach through
                                                         // the child object to its components.
                                                         fixture.world().destroy(parent);
                                                       }},
                                           DestroyCase{"destroyed from inside its own timer call",
                                                       [](WorldTest& fixture, Caller& c) {
                                                         // In this frame the repeating "Other" is due along
                                                         // with SelfDestruct. For the count to be 0
                                                         // afterwards, the timer phase must not put calls of
                                                         // an owner that has just been destroyed back in the
                                                         // list.
                                                         c.invoke("SelfDestruct", 0.0);
                                                         fixture.frames(1);
                                                       }}),
                         test::CaseName());

// ---------------------------------------------------------------------------
// Mistakes in scenes: logged, nothing else happens.

TEST_F(TimersTest, UnknownOperationLogsAnErrorNamingItAndTheObject) {
  caller().invoke("Nope", 0.0);
  // Two frames give the call time to come due and show that the error is not logged again in the
  // second one.
  frames(2);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0], HasSubstr("'Nope'"));
  EXPECT_THAT(errors()[0], HasSubstr("'a'"));
  EXPECT_THAT(caller().pings, IsEmpty());
}

TEST_F(TimersTest, OperationThatTakesAnArgumentLogsAnErrorAndIsNotCalled) {
  // A value to recognise: had Aim been called with some other number, remaining would no longer be
  // 7.
  caller().remaining = 7;
  caller().invoke("Aim", 0.0);
  frames(2);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_THAT(errors()[0], HasSubstr("Aim"));
  EXPECT_EQ(caller().remaining, 7);
}

}  // namespace
}  // namespace cc::coretest
