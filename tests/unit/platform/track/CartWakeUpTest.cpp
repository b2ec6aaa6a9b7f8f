// A car enabled while the physics phase runs (the other cart, woken by a
// trigger volume the player's car enters) gets its start only after the
// frame's steps. It must still ride from the step after it was enabled, just
// as a car enabled between frames rides from the next frame's first step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/unit/platform/track/RideFixture.h"

namespace cc::ridetest {
namespace {

enum class WakeMoment { TriggerEntry, FixedUpdate, Update };

// Wakes its sleepers at its moment: when a car enters its trigger volume (at
// the end of a physics step), in its fixed update (in a step, before the
// rails move) or in its update (between frames).
class Waker : public Component {
  CC_COMPONENT(Waker)
 public:
  WakeMoment moment = WakeMoment::TriggerEntry;
  std::vector<Ref<GameObject>> sleepers;

  void onTriggerEnter(GameObject& /*other*/) override { wakeAt(WakeMoment::TriggerEntry); }
  void fixedUpdate() override { wakeAt(WakeMoment::FixedUpdate); }
  void update() override { wakeAt(WakeMoment::Update); }

 private:
  void wakeAt(WakeMoment now) {
    if (now != moment) return;
    for (const Ref<GameObject>& sleeper : sleepers) {
      GameObject* target = sleeper.get();
      if (target && !target->activeSelf()) target->setActive(true);
    }
  }
};

// The player's car on its lane, asleep beside it the other cart, and around
// the player's car a volume that it enters in the very first step. Both
// lanes hold their cars at 36 km/h: 0.2 m a step.
class Sleeper {
 public:
  static constexpr float kStart = 5.0f;
  static constexpr float kMetresAStep = 0.2f;

  explicit Sleeper(WakeMoment moment)
      : lane_(ride.world(), {0, 0, 0}), otherLane_(ride.world(), {30, 0, 0}) {
    lane_.straight("Lane", 200.0f);
    otherLane_.straight("OtherLane", 200.0f);
    for (TrackBuilder* track : {&lane_, &otherLane_}) {
      track->setSpeeds(36.0f, 5000.0f, 36.0f, 5000.0f);
    }
    ride.cart("Cart1", &lane_.first()).speed = 36.0f;
    waker = ride.volume("WakeTrigger", {0, 1, 0}, {4, 4, 6}).addComponent<Waker>();
    waker->moment = moment;
    aiCart = &sleeping(ride.cart("AiCart", &otherLane_.first(), kStart));
  }

  RailCart& sleeping(RailCart& cart) {
    cart.speed = 36.0f;
    cart.gameObject().setActive(false);
    waker->sleepers.emplace_back(&cart.gameObject());
    return cart;
  }
  TrackPiece& otherLane() const { return otherLane_.first(); }

  // Two frames of five physics steps each.
  void play() {
    constexpr double kFiveSteps = 5 * kStep;
    ride.world().frame(kFiveSteps);
    ride.world().frame(kFiveSteps);
  }

  Ride ride;
  Waker* waker = nullptr;
  RailCart* aiCart = nullptr;

 private:
  TrackBuilder lane_;
  TrackBuilder otherLane_;
};

struct WakeCase {
  const char* name;
  WakeMoment moment;
  int stepsRidden;  // of the ten steps of two frames
};

void PrintTo(const WakeCase& c, std::ostream* out) {
  *out << c.name;
}

class CartWakeUp : public ::testing::TestWithParam<WakeCase> {};

TEST_P(CartWakeUp, RidesFromTheStepAfterItIsEnabled) {
  const WakeCase& c = GetParam();
  Sleeper scene(c.moment);
  scene.play();

  ASSERT_TRUE(scene.aiCart->gameObject().activeSelf());
  EXPECT_THAT(scene.ride.errors(), ::testing::IsEmpty());
  EXPECT_EQ(scene.aiCart->pieceName(), "OtherLane");
  EXPECT_NEAR(scene.aiCart->distanceAlongPiece(),
              Sleeper::kStart + Sleeper::kMetresAStep * static_cast<float>(c.stepsRidden), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CartWakeUp,
    ::testing::Values(WakeCase{"ByATriggerInsideAStep", WakeMoment::TriggerEntry, 9},
                      WakeCase{"InAFixedUpdateBeforeTheRails", WakeMoment::FixedUpdate, 10},
                      WakeCase{"BetweenFrames", WakeMoment::Update, 5}),
    test::CaseName());

// The rails put a woken train where its lead starts; the starts its cars get
// after the steps must not put it there again (here the rear car names a
// start of its own, far ahead).
TEST(WokenTrain, IsPutOnTheTrackOnce) {
  Sleeper scene(WakeMoment::TriggerEntry);
  RailCart& rear = scene.sleeping(scene.ride.coupled("AiCart2", *scene.aiCart, 3.0f));
  rear.startPiece = &scene.otherLane();
  rear.startDistance = 100.0f;
  scene.play();

  const float lead = Sleeper::kStart + Sleeper::kMetresAStep * 9.0f;
  EXPECT_NEAR(scene.aiCart->distanceAlongPiece(), lead, 1e-3f);
  EXPECT_NEAR(rear.distanceAlongPiece(), lead - 3.0f, 1e-3f);
  EXPECT_THAT(scene.ride.errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace cc::ridetest
