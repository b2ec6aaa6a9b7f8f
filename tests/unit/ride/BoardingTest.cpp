/*
 * Follows one station passenger from the platform into a cart seat. Activation parents the
 * passenger to the cart and starts the walk towards the seat point; entering the seat volume ends
 * the walk, freezes the body and marks the passenger as entered. From the next frame the chosen
 * coaster decides whether the rider is hidden or settles upright at seat height. The later tests
 * take away the animator, the body, the target or the cart, and expect an error that names the
 * lack while the rest of the boarding goes on where it can.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "state/SceneNames.h"
#include "tests/unit/ride/PassengerFixture.h"

namespace cc::test {
namespace {

using test::PrintTo;

// Matches a whole entry, while anyMentions below accepts a part of one. Error texts are checked by
// part, so their wording may change as long as the missing thing is named.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool anyMentions(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

using BoardingTest = StationRun;

TEST_F(BoardingTest, BoardingJoinsTheCartAndStartsTheWalk) {
  frames(1);
  // Taken before boarding, because joining a parent must convert the local position so that the
  // place in the world stays the same.
  const glm::vec3 onPlatform = person().transform().position();
  passenger().ActivateStationCharacters();

  EXPECT_EQ(person().parent(), &cart());
  EXPECT_TRUE(passenger().isWalking);
  EXPECT_FALSE(passenger().isEntered);
  EXPECT_EQ(animator().history(), (std::vector<std::string>{"walking"}));
  // Joining the cart doesn't move anyone.
  EXPECT_NEAR(glm::distance(person().transform().position(), onPlatform), 0.0f, 1e-5f);
}

TEST_F(BoardingTest, OnlyBystandersStrollFromTheStart) {
  GameObject& stroller = world().createObject("stroller");
  stroller.addComponent<Animator>();
  stroller.addComponent<Characters>()->isStationCharacter = false;
  frames(1);

  EXPECT_EQ(stroller.getComponent<Animator>()->history(), (std::vector<std::string>{"walking"}));
  EXPECT_TRUE(animator().history().empty());
  // The bystander plays the walking animation, but isWalking stands for the walk to a seat and so
  // stays false.
  EXPECT_FALSE(stroller.getComponent<Characters>()->isWalking);
}

struct WalkCase {
  const char* name;
  double frameSeconds;
  int framesBeforeArrival;
  float distanceLeftBeforeArrival;
  bool cartMovesSideways;
};

class WalkTest : public StationRun, public ::testing::WithParamInterface<WalkCase> {};

// Speed 2 and a seat 3 units away: there after 1.5 s of game time, never past
// it, at whatever frame rate and also while the cart rolls on.
TEST_P(WalkTest, ArrivesOnTimeAndNeverOvershoots) {
  const WalkCase& c = GetParam();
  frames(1);
  passenger().ActivateStationCharacters();
  ASSERT_NEAR(distanceToSeat(), 3.0f, 1e-5f);

  auto step = [&] {
    // The cart is moved before the frame runs, so the passenger must chase a seat that has just
    // shifted. Distances still hold because the passenger is a child of the cart and is carried
    // along with it.
    if (c.cartMovesSideways) {
      cart().transform().setPosition(cart().transform().position() + glm::vec3(0.0f, 0.0f, 0.3f));
    }
    frames(1, c.frameSeconds);
    // Walking from behind the seat towards it along the cart's x.
    EXPECT_LE(person().transform().localPosition().x, seat().transform().localPosition().x + 1e-5f);
  };
  // At 2 units a second a quarter-second frame covers 0.5, so five frames leave 3 - 2.5 = 0.5 and
  // the sixth arrives. At sixty frames a second 89 frames leave 2/60, exactly one more step.
  for (int i = 0; i < c.framesBeforeArrival; ++i) step();
  EXPECT_NEAR(distanceToSeat(), c.distanceLeftBeforeArrival, 1e-4f);
  step();
  EXPECT_NEAR(distanceToSeat(), 0.0f, 1e-4f);
  // Further frames must neither push the passenger past the seat nor make it swing around the
  // point.
  for (int i = 0; i < 10; ++i) step();
  EXPECT_NEAR(distanceToSeat(), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, WalkTest,
    ::testing::Values(WalkCase{"quarter_seconds", 0.25, 5, 0.5f, false},
                      WalkCase{"sixty_per_second", 1.0 / 60.0, 89, 2.0f / 60.0f, false},
                      // 1.5 s falls inside the eighth frame: a full step would
                      // end 0.2 past the seat.
                      WalkCase{"fifth_seconds_stops_at_the_seat", 0.2, 7, 0.2f, false},
                      WalkCase{"cart_rolling_on", 0.25, 5, 0.5f, true}),
    CaseName());

TEST_F(BoardingTest, StandingInTheSeatVolumeBeforeBoardingDoesNotSit) {
  frames(1);
  // The volume is entered without an activation before it. If that counted, the passenger would be
  // frozen on the platform and could not walk to the cart later.
  enter(kSeatVolume);
  frames(5);

  EXPECT_FALSE(passenger().isEntered);
  EXPECT_FALSE(contains(lines(), "reached"));
  EXPECT_FALSE(contains(animator().history(), "enter"));
  EXPECT_EQ(body().constraints, RigidbodyConstraints::None);
  EXPECT_TRUE(person().activeSelf());

  // Boarding later still ends in the seat.
  passenger().ActivateStationCharacters();
  enter(kSeatVolume);
  EXPECT_TRUE(passenger().isEntered);
  EXPECT_FALSE(passenger().isWalking);
  const std::vector<std::string> written = lines();
  // A count of one covers the whole test, so the early entry wrote nothing and the later one wrote
  // its line once.
  EXPECT_EQ(std::count(written.begin(), written.end(), std::string("reached")), 1);
}

// The whole boarding as a level plays it: the physics tells the passenger
// when its collider walks into the seat volume the cart carries.
TEST_F(BoardingTest, WalkingIntoTheSeatVolumeSitsDown) {
  GameObject& seatVolume = world().createObject(kSeatVolume, &seat());
  auto* volume = seatVolume.addComponent<BoxCollider>();
  // A trigger reports the overlap without pushing back, so the passenger can walk into it. As a
  // child of the seat it also travels with the cart.
  volume->isTrigger = true;
  volume->size = glm::vec3(0.5f);
  auto* figure = person().addComponent<CapsuleCollider>();
  figure->radius = 0.3f;
  figure->height = 1.6f;

  frames(1);
  passenger().ActivateStationCharacters();
  // Sixty frames are one second and 2 of the 3 units, which leaves 1. That is more than the
  // capsule's radius of 0.3 and half the box's 0.5 width together, so the two don't touch yet;
  // they do within the next second.
  frames(60);
  EXPECT_TRUE(passenger().isWalking) << "sat down before reaching the seat";
  frames(60);

  EXPECT_TRUE(passenger().isEntered);
  EXPECT_FALSE(passenger().isWalking);
  const std::vector<std::string> written = lines();
  EXPECT_EQ(std::count(written.begin(), written.end(), std::string("reached")), 1);
  EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeAll);
}

TEST_F(BoardingTest, OtherVolumesDoNotEndTheWalk) {
  frames(1);
  passenger().ActivateStationCharacters();
  enter("seat2");
  enter(triggers::kStation);
  EXPECT_TRUE(passenger().isWalking);
  EXPECT_FALSE(passenger().isEntered);
}

TEST_F(BoardingTest, SittingDownStopsTheWalk) {
  // On the second coaster a seated rider stays visible. On the others the first seated frame would
  // deactivate the passenger, and its later position would prove nothing.
  CoasterSlection::currentCoaster = 2;
  boardAndSit();

  EXPECT_FALSE(passenger().isWalking);
  EXPECT_TRUE(passenger().isEntered);
  EXPECT_TRUE(contains(lines(), "reached"));
  EXPECT_EQ(animator().history(), (std::vector<std::string>{"walking", "enter"}));
  EXPECT_EQ(body().constraints, RigidbodyConstraints::FreezeAll);

  // Sat down halfway: stays there instead of walking on to the seat point.
  const glm::vec3 sitting = person().transform().localPosition();
  frames(60);
  // Height is left out on purpose: on this coaster it goes on easing towards the seat height after
  // the passenger sits down.
  EXPECT_NEAR(person().transform().localPosition().x, sitting.x, 1e-5f);
  EXPECT_NEAR(person().transform().localPosition().z, sitting.z, 1e-5f);
}

TEST_F(BoardingTest, ALaterStationStopLeavesSeatedPassengersInTheirSeats) {
  CoasterSlection::currentCoaster = 2;
  boardAndSit();
  frames(10);
  // Activation reaches passengers who are already seated too. It must not start a second walk,
  // which would show up as another "walking" in the history.
  passenger().ActivateStationCharacters();
  frames(10);

  EXPECT_FALSE(passenger().isWalking);
  EXPECT_TRUE(passenger().isEntered);
  EXPECT_EQ(animator().history(), (std::vector<std::string>{"walking", "enter"}));
}

class CoasterTest : public StationRun, public ::testing::WithParamInterface<int> {};

TEST_P(CoasterTest, RidersOfCarsWithoutSeatsAreHiddenOnTheFirstSeatedFrame) {
  CoasterSlection::currentCoaster = GetParam();
  boardAndSit();
  // The trigger itself hides nobody; the rider disappears in the update that follows.
  EXPECT_TRUE(person().activeSelf());
  frames(1);
  EXPECT_FALSE(person().activeSelf());
}

// 0: no coaster chosen in this run of the game.
INSTANTIATE_TEST_SUITE_P(Coasters, CoasterTest, ::testing::Values(0, 1, 3, 4, 5, 6));

TEST_F(BoardingTest, OnTheSecondCoasterRidersSettleUprightAtTheirHeight) {
  CoasterSlection::currentCoaster = 2;
  // A tilt and a turn give the settling something to undo, so the upright check at the end cannot
  // pass by chance.
  person().transform().setEulerAngles({10.0f, 40.0f, 0.0f});
  boardAndSit();
  const glm::vec3 sitting = person().transform().localPosition();
  // The passenger must start well off the seat height, or the easing below would be too small to
  // tell from standing still.
  ASSERT_GT(std::abs(sitting.y - kSeatHeight), 0.5f);

  frames(1);
  EXPECT_TRUE(person().activeSelf());
  // Eases in: a fraction of the way each frame, not a jump.
  const float afterOneFrame = person().transform().localPosition().y;
  // One frame closes 2 * 1/60 of the gap, about 3.3 percent: a gap of 0.6 shrinks by 0.02.
  EXPECT_NEAR(afterOneFrame, sitting.y + (kSeatHeight - sitting.y) * (2.0f / 60.0f), 1e-4f);

  // With 29/30 of the gap left after each frame, 600 frames leave less than a millionth of it.
  frames(600);
  const Transform& body = person().transform();
  EXPECT_TRUE(person().activeSelf());
  EXPECT_NEAR(body.localPosition().y, kSeatHeight, 1e-3f);
  EXPECT_NEAR(body.localPosition().x, sitting.x, 1e-5f);
  EXPECT_NEAR(body.localPosition().z, sitting.z, 1e-5f);
  // GLM's constructor takes w first, so this is the identity rotation. It is compared with the
  // local rotation, so upright means upright relative to the cart.
  EXPECT_LT(angleBetween(body.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 0.1f);
}

TEST_F(BoardingTest, WithoutAnimatorThePassengerStillBoardsAndSits) {
  world().destroy(animator());
  frames(1);
  passenger().ActivateStationCharacters();
  enter(kSeatVolume);
  // This volume is entered as well so that a seated passenger's reaction to it also runs without
  // an animator.
  enter(triggers::kLoopSound);

  EXPECT_TRUE(passenger().isEntered);
  EXPECT_FALSE(errors().empty());
  EXPECT_TRUE(anyMentions(errors(), "anim"));
}

TEST_F(BoardingTest, WithoutBodyThePassengerStillSitsAndTheBodyIsNamed) {
  world().destroy(body());
  boardAndSit();
  EXPECT_TRUE(passenger().isEntered);
  // Exactly one error: the missing body costs the freeze, but it must not stop the sitting down or
  // be reported again.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(anyMentions(errors(), "Rigidbody"));
}

TEST_F(BoardingTest, WithoutTargetThePassengerStandsAndTheErrorIsWrittenOnce) {
  passenger().target = nullptr;
  frames(1);
  const glm::vec3 onPlatform = person().transform().position();
  passenger().ActivateStationCharacters();
  frames(30);

  EXPECT_NEAR(glm::distance(person().transform().position(), onPlatform), 0.0f, 1e-5f);
  // Thirty frames without a target would give up to thirty errors if each update wrote its own.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(anyMentions(errors(), "target"));
}

TEST_F(BoardingTest, AMissingCartIsNamedAndThePassengerWalksWithoutJoiningIt) {
  passenger().currentCart = "Cart9";
  frames(1);
  passenger().ActivateStationCharacters();

  EXPECT_EQ(person().parent(), nullptr);
  // Joining the cart and walking are separate steps, so a cart name that finds nothing stops the
  // first and not the second.
  EXPECT_TRUE(passenger().isWalking);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(anyMentions(errors(), "Cart9"));
}

}  // namespace
}  // namespace cc::test
