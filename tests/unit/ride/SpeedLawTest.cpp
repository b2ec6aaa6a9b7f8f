// The slider's speed written into the player's course: the frame-rate
// dependent law, its cap, and when nothing is written.
#include <gtest/gtest.h>

#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/unit/ride/SpeedFixture.h"

namespace cc::speedtest {
namespace {

// The pieces of the course alone. "Siding" is left out on purpose, as tests check it apart to see
// that nothing off the course is written.
constexpr const char* kCourse[] = {names::kMainTrack, "Second", "Third"};

// The fixture leaves the slider at 0. A stray write would show even at that value, because
// untouched() compares with the scene's 7 and 9, not with 0.
TEST(SpeedLaw, SliderThatDoesNotMoveWritesNothingWhateverTheFrameRate) {
  SpeedRun run;
  for (double fps : {60.0, 20.0, 144.0, 5.0}) run.frame(fps);
  for (const char* name : kCourse) EXPECT_TRUE(run.untouched(name)) << name;

  // Once written, a speed stays until the slider moves again, even though the
  // law would now give another value.
  run.move(120.0f, 60.0);
  // With the slider still at 120, the law would give 120 * 30 / 20 = 180, capped to 100, at 20
  // frames a second and 120 * 30 / 144 = 25 at 144. The brake target stays at the 60 written at 60
  // frames a second.
  for (double fps : {20.0, 144.0}) run.frame(fps);
  for (const char* name : kCourse) EXPECT_FLOAT_EQ(run.speedsOf(name).brake, 60.0f) << name;
}

// One slider move at one frame rate. The expected target is slider * 30 / framesPerSecond, held to
// at most 100.
struct LawCase {
  const char* name;
  double framesPerSecond;
  float slider;
  float expected;
};

class SpeedLawTable : public ::testing::TestWithParam<LawCase> {};

TEST_P(SpeedLawTable, EveryCoursePieceGetsBothTargetsAndNothingElseIsWritten) {
  const LawCase& c = GetParam();
  SpeedRun run;
  // The value is set first and one frame of 1 / framesPerSecond seconds then runs, so the rate of
  // that single frame decides the written speed.
  run.move(c.slider, c.framesPerSecond);
  for (const char* name : kCourse) {
    EXPECT_FLOAT_EQ(run.speedsOf(name).acceleration, c.expected) << name;
    EXPECT_FLOAT_EQ(run.speedsOf(name).brake, c.expected) << name;
  }
  EXPECT_TRUE(run.untouched("Siding"));
}

// Worked out: 120 * 30 / 60 = 60; 120 * 30 / 20 = 180, held to 100; 200 * 30 / 60 = 100, just at
// the cap; 200 * 30 / 120 = 50; 179.8 * 30 / 60 = 89.9.
INSTANTIATE_TEST_SUITE_P(FrameRates, SpeedLawTable,
                         ::testing::Values(LawCase{"HalfThrottleAt60", 60.0, 120.0f, 60.0f},
                                           LawCase{"HalfThrottleAt20IsCapped", 20.0, 120.0f,
                                                   100.0f},
                                           LawCase{"FullThrottleAt60", 60.0, 200.0f, 100.0f},
                                           LawCase{"FullThrottleAt120", 120.0, 200.0f, 50.0f},
                                           LawCase{"JustBelowTheCheckAt60", 60.0, 179.8f, 89.9f}),
                         test::CaseName());

TEST(SpeedLaw, BackToExactlyZeroStopsEveryPieceOutsideTheFirstLevel) {
  SpeedRun run;
  // The slider must leave 0 first: it starts there, and a move to the value it already has would
  // count as no move. The level is the layout's default, 3.
  run.move(120.0f);
  run.move(0.0f);
  for (const char* name : kCourse) {
    EXPECT_EQ(run.speedsOf(name).acceleration, 0.0f) << name;
    EXPECT_EQ(run.speedsOf(name).brake, 0.0f) << name;
  }
}

TEST(SpeedLaw, FirstLevelWritesNothingOutsideItsHelpSteps) {
  SpeedRun run({.level = 1});
  // The values cover the middle, the top and the zero of the slider's range, and the pieces are
  // checked after each move, not just at the end.
  for (float value : {120.0f, 200.0f, 0.0f}) {
    run.move(value);
    for (const char* name : kCourse) EXPECT_TRUE(run.untouched(name)) << name << " at " << value;
  }
}

TEST(SpeedLaw, CapHoldsSceneSpeedsDownToTheMaximumEvenWhenNothingIsWritten) {
  SpeedRun run({.level = 1});
  // One target starts above the cap and the other exactly on it, to show that the first is lowered
  // and the second left alone.
  run.piece("Second").brakeTargetSpeed = 250.0f;
  run.piece("Second").accelerationTargetSpeed = 100.0f;
  // The law would give 50 * 30 / 60 = 25 here. Both targets read 100 afterwards, so the result
  // comes from the cap and not from a write of the slider's speed.
  run.move(50.0f);
  EXPECT_EQ(run.speedsOf("Second").brake, 100.0f);
  EXPECT_EQ(run.speedsOf("Second").acceleration, 100.0f);
}

TEST(SpeedLaw, DirectionFlagsFollowTheLastMoveAndStartFalling) {
  SpeedRun run;
  SpeedControl& control = run.control();
  EXPECT_FALSE(control.increaseSpeed);
  EXPECT_TRUE(control.decreaseSpeed);
  struct Move {
    float to;
    bool rising;
  };
  // Each move is judged against the one before it, the first against the slider's start at 0: 0 to
  // 50 rises, 50 to 20 falls although 20 is still above zero, and 20 to 150 rises again.
  for (const Move& m : {Move{50.0f, true}, Move{20.0f, false}, Move{150.0f, true}}) {
    run.move(m.to);
    EXPECT_EQ(control.preVal, m.to);
    EXPECT_EQ(control.increaseSpeed, m.rising) << m.to;
    EXPECT_EQ(control.decreaseSpeed, !m.rising) << m.to;
  }
}

TEST(StartUp, SetsTheInstanceAndItsOwnLimitsWhateverTheSceneHeld) {
  SpeedRun run;
  EXPECT_EQ(SpeedControl::_instance.get(), &run.control());
  EXPECT_EQ(run.control().cartMaxSpeed, 100.0f);
  EXPECT_EQ(run.control().cartSpeedCalculator, 30.0f);
  // The fixture never assigns the cart; it makes "Cart1" before the control and runs one frame, in
  // which the control finds it.
  EXPECT_EQ(run.control().cart.get(), &run.cart());

  // A scene that gives other values gets them replaced when the control starts.
  World& w = run.world();
  // The values are set between adding the component and its first frame, because the control
  // starts within that frame and overwrites them there.
  auto* second = w.createObject("Control2").addComponent<SpeedControl>();
  second->cartMaxSpeed = 5.0f;
  second->cartSpeedCalculator = 7.0f;
  run.frame();
  EXPECT_EQ(second->cartMaxSpeed, 100.0f);
  EXPECT_EQ(second->cartSpeedCalculator, 30.0f);
}

TEST(StartUp, PlayersCartIsCart1EvenWhenAnotherCartCameFirst) {
  // The fixture's cart is left out so that "ParkTrain" can be made before "Cart1". The fixture's
  // own control has already started by then, so each lookup below needs a new control.
  SpeedRun run({.withCart = false});
  World& w = run.world();
  RailCart& other = run.makeCart(w, "ParkTrain", "Siding", 5.0f);
  RailCart& players = run.makeCart(w, names::kLeadCar, names::kMainTrack, 5.0f);
  auto* control = w.createObject("Control2").addComponent<SpeedControl>();
  run.frame();
  EXPECT_EQ(control->cart.get(), &players);

  // With the name gone from the scene, the third control falls back to the cart made first, the
  // one on the siding.
  players.gameObject().setName("PlayersCart");
  auto* withoutCart1 = w.createObject("Control3").addComponent<SpeedControl>();
  run.frame();
  EXPECT_EQ(withoutCart1->cart.get(), &other) << "the first cart of the scene";
}

TEST(StartUp, WithoutACartItSaysSoOnceAndNeverWrites) {
  SpeedRun run({.withCart = false});
  for (float value : {120.0f, 0.0f, 200.0f}) run.move(value);
  // The whole list is compared: one line in all after the fixture's frame and three moves.
  EXPECT_EQ(run.errors(),
            std::vector<std::string>{"A cart must be in the scene for this to work."});
  for (const char* name : kCourse) EXPECT_TRUE(run.untouched(name)) << name;
  EXPECT_EQ(run.control().courses[0].lastSliderValue, 0.0f);
}

TEST(SceneErrors, MissingPieceOrControllerIsReportedOnceAndNothingIsWritten) {
  struct Case {
    const char* name;
    const char* missing;
  };
  for (const Case& c : {Case{"track", "track"}, Case{"controller", "GameManager._instance"}}) {
    // Each case takes away one thing only: the controller is left out here, or the first course's
    // track is cleared below.
    SpeedRun run({.withController = std::string(c.name) != "controller"});
    SpeedControl& control = run.control();
    Slider& other = run.makeSlider(run.world(), "Other Slider");
    other.setValue(40.0f);
    // This second entry starts settled, its stored value equal to its slider's 40, so a change to
    // that slider can only come from handling the other entry's failure.
    control.courses.push_back({&other, 40.0f, &run.piece("Siding")});
    if (std::string(c.name) == "track") control.courses[0].track = nullptr;

    // Five different values, 120 to 124, make every frame one with a moved slider, so a report
    // made per move would give five errors instead of one.
    for (int i = 0; i < 5; ++i) run.move(120.0f + static_cast<float>(i));
    ASSERT_EQ(run.errors().size(), 1u) << c.name;
    EXPECT_NE(run.errors()[0].find(c.missing), std::string::npos) << run.errors()[0];
    for (const char* name : kCourse) EXPECT_TRUE(run.untouched(name)) << c.name << " " << name;
    EXPECT_EQ(other.value(), 40.0f) << c.name << ": the other slider was not wiped";
    EXPECT_EQ(control.courses[0].lastSliderValue, 0.0f) << c.name;
  }
}

}  // namespace
}  // namespace cc::speedtest
