// The clocks: physics steps of 0.02 s of game time, the late-frame clamp, the
// time scale, and runs that repeat exactly.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/unit/platform/core/CoreTestSupport.h"

namespace cc::coretest {
namespace {

using test::PrintTo;

// Counts physics steps and remembers what the clocks said inside them.
class StepCounter : public Component {
  CC_COMPONENT(StepCounter)
 public:
  // Physics steps and frame updates go into separate lists, because deltaTime means the step
  // length in here and the frame length in update.
  void fixedUpdate() override {
    ++steps;
    stepDeltas.push_back(world().time().deltaTime());
    insideStep = insideStep && world().time().inFixedStep();
  }
  void update() override {
    frameDeltas.push_back(world().time().deltaTime());
    insideStep = insideStep && !world().time().inFixedStep();
  }

  int steps = 0;
  // A running "and" over both methods: one step that is not reported as a step, or one update that
  // is, turns it false for good.
  bool insideStep = true;
  std::vector<double> stepDeltas;
  std::vector<double> frameDeltas;
};

class TimeTest : public WorldTest {
 public:
  StepCounter& counter() {
    // Created on first use, so tests should call this before they set a time scale or run frames
    // they want counted.
    if (!counter_) {
      counter_ = spawn("counter").addComponent<StepCounter>();
      frames(1, 0.0);  // starts it without moving any clock
      // The starting frame has recorded a delta of 0, which would fail the comparison with the
      // normal frame length. The step list and the count need no reset, as a frame of no length
      // runs no step.
      counter_->frameDeltas.clear();
    }
    return *counter_;
  }

 private:
  StepCounter* counter_ = nullptr;
};

// ---------------------------------------------------------------------------
// Physics steps.

struct StepCase {
  std::string name;
  double fps;
  float timeScale;
  int frames;
  int steps;
};

// The expected count is frames / fps * scale / 0.02. For example, 1440 frames at 144 fps are 10 s
// and give 500 steps; 600 frames at 60 fps and half scale are 5 s of game time and give 250.
const std::vector<StepCase>& stepCases() {
  static const std::vector<StepCase> cases = {
      {"60 fps gives 5 steps in 6 frames", 60, 1.0f, 6, 5},
      {"60 fps keeps 5 in 6 over a long run", 60, 1.0f, 6000, 5000},
      {"50 fps gives one step a frame", 50, 1.0f, 500, 500},
      {"30 fps gives 5 steps in 3 frames", 30, 1.0f, 300, 500},
      {"144 fps", 144, 1.0f, 1440, 500},
      {"half time scale halves the steps", 60, 0.5f, 600, 250},
      {"double time scale doubles the steps", 60, 2.0f, 600, 1000},
      {"no steps at time scale 0", 60, 0.0f, 600, 0},
  };
  return cases;
}

class StepTest : public TimeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, OneStepPerFiftiethOfASecondOfGameTime) {
  StepCounter& c = counter();
  world().time().setTimeScale(GetParam().timeScale);
  frames(GetParam().frames, 1.0 / GetParam().fps);
  EXPECT_EQ(c.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Time, StepTest, ::testing::ValuesIn(stepCases()), test::CaseName());

TEST_F(TimeTest, DeltaTimeInsideAStepIsTheStepAndOutsideItTheFrame) {
  StepCounter& c = counter();
  // 12 frames of 1/60 s are 0.2 s, which makes 10 steps. Checking that number first keeps the loop
  // over the step deltas from passing on an empty list.
  frames(12);
  ASSERT_EQ(c.stepDeltas.size(), 10u);
  for (double delta : c.stepDeltas) EXPECT_DOUBLE_EQ(delta, Time::kFixedDeltaTime);
  for (double delta : c.frameDeltas) EXPECT_NEAR(delta, kFrame60, 1e-12);
  EXPECT_TRUE(c.insideStep);
}

TEST_F(TimeTest, SlowFrameRunsSeveralStepsInOneFrame) {
  StepCounter& c = counter();
  // 0.1 s holds five steps of 0.02 s, and they must run within this frame rather than being spread
  // over the following ones.
  frames(1, 0.1);
  EXPECT_EQ(c.steps, 5);
}

// ---------------------------------------------------------------------------
// Late frames are clamped.

struct ClampCase {
  // The frame is the length handed to the world in seconds; counted is what the unscaled clock
  // should accept of it, before the time scale applies.
  std::string name;
  double frame;
  double counted;
};

const std::vector<ClampCase>& clampCases() {
  static const std::vector<ClampCase> cases = {
      {"ordinary frame", 0.02, 0.02},
      {"just at the limit", Time::kMaximumDeltaTime, Time::kMaximumDeltaTime},
      {"a hitch counts as the limit", 1.0, Time::kMaximumDeltaTime},
      {"a very long stall too", 600.0, Time::kMaximumDeltaTime},
      {"a clock running backwards counts as nothing", -0.5, 0.0},
  };
  return cases;
}

class ClampTest : public TimeTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, FrameCountsAtMostTheLimit) {
  StepCounter& c = counter();
  // Half speed makes the scaled and unscaled deltas differ, so a mix-up of the two clocks would be
  // noticed. It also shows that the clamp comes before the scaling: a one-second hitch counts as
  // half the limit, not as the smaller of 0.5 and the limit.
  world().time().setTimeScale(0.5f);
  const double before = world().time().unscaledTime();
  frames(1, GetParam().frame);
  const Time& time = world().time();
  EXPECT_DOUBLE_EQ(time.unscaledDeltaTime(), GetParam().counted);
  EXPECT_DOUBLE_EQ(time.deltaTime(), GetParam().counted * 0.5);
  EXPECT_DOUBLE_EQ(time.unscaledTime() - before, GetParam().counted);
  // The cast cuts off the unfinished step: 0.02 s at half speed is 0.01 s, half a step, so 0
  // steps. The small addition keeps a quotient that rounding left just under a whole number from
  // losing a step.
  EXPECT_EQ(c.steps, static_cast<int>(GetParam().counted * 0.5 / Time::kFixedDeltaTime + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Time, ClampTest, ::testing::ValuesIn(clampCases()), test::CaseName());

// ---------------------------------------------------------------------------
// The time scale.

// A pause button pressed during an update: this frame keeps its duration, the
// next one stands still while the unscaled clock runs on.
class PausesInUpdate : public Component {
  CC_COMPONENT(PausesInUpdate)
 public:
  void update() override {
    if (pauseNow) world().time().setTimeScale(0.0f);
    // Makes the press a single event, so the scale is set in one update and not again in later
    // ones.
    pauseNow = false;
  }
  // Runs after update in the same frame, so it sees whether the changed scale has altered a frame
  // that is already under way.
  void lateUpdate() override { lateDeltas.push_back(world().time().deltaTime()); }
  bool pauseNow = false;
  std::vector<double> lateDeltas;
};

TEST_F(TimeTest, TimeScaleSetDuringAFrameTakesEffectNextFrame) {
  auto* pauser = spawn("pauser").addComponent<PausesInUpdate>();
  frames(1);
  pauser->pauseNow = true;
  const double gameTime = world().time().time();
  frames(1);
  EXPECT_NEAR(pauser->lateDeltas.back(), kFrame60, 1e-12) << "the pausing frame";
  EXPECT_NEAR(world().time().time(), gameTime + kFrame60, 1e-12);
  const double unscaled = world().time().unscaledTime();
  // Three frames at scale 0: game time stays where the pausing frame left it, while the unscaled
  // clock gains 3/60 s.
  frames(3);
  EXPECT_EQ(pauser->lateDeltas.back(), 0.0);
  EXPECT_EQ(world().time().time(), gameTime + kFrame60);
  EXPECT_NEAR(world().time().unscaledTime(), unscaled + 3 * kFrame60, 1e-12);
  EXPECT_NEAR(world().time().unscaledDeltaTime(), kFrame60, 1e-12);
}

TEST_F(TimeTest, NegativeTimeScaleCountsAsZero) {
  world().time().setTimeScale(-2.0f);
  // The negative value is replaced when it is set and not merely ignored later, so reading it back
  // gives 0.
  EXPECT_EQ(world().time().timeScale(), 0.0f);
  frames(10);
  EXPECT_EQ(world().time().time(), 0.0);
}

TEST_F(TimeTest, FramesAreCountedWhateverTheTimeScale) {
  world().time().setTimeScale(0.0f);
  frames(7);
  EXPECT_EQ(world().time().frameCount(), 7u);
}

// ---------------------------------------------------------------------------
// Determinism: the same inputs give the same log, byte for byte.

class Busy : public Component {
  CC_COMPONENT(Busy)
 public:
  static void describe(ClassBuilder<Busy>& c) { c.op("Roll", &Busy::Roll); }
  void start() override {
    invokeRepeating("Roll", 0.0, 0.25);
    startRoutine(wander());
  }
  // Steps, rolls and the routine draw from the same random source of the world. A change in the
  // order in which they run therefore shifts the later values and shows in the log.
  void fixedUpdate() override { position += world().random().range(-1.0f, 1.0f); }
  void Roll() {
    log().info(gameObject().name() + " rolled " + std::to_string(world().random().range(1, 7)) +
               " at " + formatNumber(world().time().time()));
  }
  Routine wander() {
    // The endless loop gives control back at each co_await, so it does one round per wait. The
    // wait is drawn anew each time, which spreads the wake-ups over different frames.
    for (;;) {
      co_await waitForSeconds(world().random().range(0.1f, 0.5f));
      log().info(gameObject().name() + " at " + formatNumber(position));
      // About one wake-up in five adds another object that rolls, wanders and may spawn in turn,
      // so the number of objects depends on the seed too.
      if (world().random().value() < 0.2f) world().createObject("spawned").addComponent<Busy>();
    }
  }
  float position = 0.0f;
};

std::vector<std::string> playRun(uint64_t seed) {
  test::WorldHarness run;
  run.scenes().add("Park", [](World& w) {
    for (const char* name : {"red", "green", "blue"}) w.createObject(name).addComponent<Busy>();
  });
  // The seed has to be in the setup before makeWorld builds the world from it.
  run.setup().seed = seed;
  World& world = run.makeWorld();
  world.openScene(0);
  for (int i = 0; i < 240; ++i) {
    // Every seventh frame lasts 0.05 s, so the number of physics steps per frame varies. The scale
    // change and the reload below add two more disturbances that must repeat exactly.
    world.frame(i % 7 == 0 ? 0.05 : kFrame60);
    if (i == 100) world.time().setTimeScale(0.5f);
    if (i == 150) world.reloadScene();
  }
  run.closeWorld();  // what the world writes as it ends is part of the run
  return run.lines();
}

TEST(DeterminismTest, TwoRunsWithTheSameInputsWriteTheSameLog) {
  const std::vector<std::string> first = playRun(7);
  // Two empty logs would be equal as well, so the run must first prove that it wrote something
  // worth comparing.
  ASSERT_GT(first.size(), 50u);
  EXPECT_EQ(playRun(7), first);
  EXPECT_NE(playRun(8), first) << "a different random seed must make the runs differ";
}

}  // namespace
}  // namespace cc::coretest
