// A wreck's sparks, dust and thud: when a car leaves the rails and when it
// strikes the ground hard, once per touch-down however it bounces, and never
// while it rides the rails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/WreckEffects.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Ground.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackBuilder.h"
#include "platform/track/TrackPiece.h"
#include "state/SavedKeys.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// Effects need an "impact" clip in the audio library and a Ground to land on. The constructor sets
// up both for the first world; a test that calls makeWorld() for each of its cases has to repeat
// the two steps, as the new world has neither.
class WreckEffectsTest : public test::WorldTest {
 public:
  WreckEffectsTest() {
    world().system<Audio>().library().add("impact", 1.5);
    world().createObject("Ground").addComponent<Ground>();
  }

  // A car's body as the level has it, with the effects on it, `height`
  // metres over the ground.
  GameObject& car(float height, bool withParticles = true) {
    GameObject& car = world().createObject("Cart1");
    car.transform().setPosition({0.0f, height, 0.0f});
    car.addComponent<Rigidbody>()->mass = 100.0f;
    auto* box = car.addComponent<BoxCollider>();
    box->size = {1.7f, 1.0f, 3.2f};
    // The box is 1 m high and centred 0.75 m up, so its underside is 0.25 m above the car's
    // origin. A car at height 0 therefore still falls a quarter of a metre, and one at height 6
    // falls 6.25 m.
    box->center = {0.0f, 0.75f, 0.0f};
    if (withParticles) car.addComponent<ParticleEmitter>();
    car.addComponent<WreckEffects>();
    return car;
  }

  // Frames at 60 a second until `done` holds, at most `limit` seconds.
  template <class Done>
  bool until(Done done, double limit) {
    // The condition is tested before each frame and once more after the last, so one met by the
    // final frame still counts. If it holds already, no frame is run.
    for (double t = 0.0; t < limit; t += test::kFrame60) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  // Counts the plays recorded by the current world's audio, so a case that has built a new world
  // starts again from zero.
  int impacts() const {
    int count = 0;
    for (const PlayRecord& played : world().system<Audio>().played()) {
      if (played.clip == "impact") ++count;
    }
    return count;
  }
};

TEST_F(WreckEffectsTest, ADroppedWreckThudsOnceWhenItStrikesTheGroundHard) {
  struct Case {
    std::string name;
    float height;
    int soundKey;
    int touchDowns;
    int impacts;
  };
  // Touch-downs and impacts are listed apart because the sound setting affects only the second:
  // the last row still counts one landing but plays nothing. The third row's short drop is too
  // gentle to count at all.
  const Case cases[] = {
      {"a fall of a few metres", 6.0f, 0, 1, 1},
      {"a fall from high up", 30.0f, 0, 1, 1},
      {"set down a hand's breadth over the ground", 0.0f, 0, 0, 0},
      {"with the sound switched off: dust, no thud", 6.0f, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeWorld();
    world().system<Audio>().library().add("impact", 1.5);
    world().createObject("Ground").addComponent<Ground>();
    store().setInt(keys::soundKey, c.soundKey);
    GameObject& wreck = car(c.height);
    // Long enough for the longest fall, about 2.5 seconds from 30 m, and for any bounces after it,
    // which must not add to the counts.
    advance(5.0);
    const WreckEffects& effects = *wreck.getComponent<WreckEffects>();
    EXPECT_EQ(effects.touchDowns(), c.touchDowns);
    EXPECT_EQ(effects.derailments(), 0) << "it never was on the rails";
    EXPECT_EQ(impacts(), c.impacts);
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
  }
}

TEST_F(WreckEffectsTest, DustRisesWhereTheWreckLands) {
  GameObject& wreck = car(6.0f);
  const ParticleEmitter& particles = *wreck.getComponent<ParticleEmitter>();
  // Stops at the very frame of the landing, while the dust is still close to where it was thrown
  // up. A few frames later the height check below could fail.
  ASSERT_TRUE(until([&] { return wreck.getComponent<WreckEffects>()->touchDowns() > 0; }, 3.0));
  // Also keeps the loop from passing over an empty list without checking anything.
  ASSERT_GT(particles.liveCount(), 20u);
  for (const Particle& p : particles.particles()) {
    EXPECT_NEAR(p.position.y, 0.0f, 0.6f) << "thrown up from the ground";
  }
  advance(4.0);
  EXPECT_EQ(particles.liveCount(), 0u) << "settled";
}

// The cool-down is counted from the first landing. Thrown up at once at 4 m/s, the wreck is back
// within it and the count stays 1; thrown up after waiting it out, the wreck lands well clear of
// it and the count becomes 2.
TEST_F(WreckEffectsTest, ABounceWithinTheCoolDownStaysQuietOneAfterItThudsAgain) {
  struct Case {
    std::string name;
    double waitBeforeBounce;
    float bounceSpeed;  // up, m/s
    int impacts;
  };
  // A throw up at 4 m/s lands again 0.8 s later, at 6 m/s 1.2 s later.
  const Case cases[] = {
      {"bounced at once", 0.0, 4.0f, 1},
      {"bounced after the cool-down", WreckEffects::kCoolDown, 6.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeWorld();
    world().system<Audio>().library().add("impact", 1.5);
    world().createObject("Ground").addComponent<Ground>();
    GameObject& wreck = car(6.0f);
    const WreckEffects& effects = *wreck.getComponent<WreckEffects>();
    ASSERT_TRUE(until([&] { return effects.touchDowns() == 1; }, 3.0));
    advance(c.waitBeforeBounce);
    wreck.getComponent<Rigidbody>()->velocity = {0.0f, c.bounceSpeed, 0.0f};
    advance(3.0);
    EXPECT_EQ(impacts(), c.impacts);
    // A quiet bounce is not counted as a touch-down either, so both counters must agree here.
    EXPECT_EQ(effects.touchDowns(), c.impacts);
  }
}

TEST_F(WreckEffectsTest, RidingTheRailsDownADropNeverThudsLeavingThemThrowsSparks) {
  // Down a steep drop to a run a metre over the ground, fast.
  TrackBuilder course(world(), {0.0f, 25.0f, 0.0f});
  // Starting at 25 m and descending 24 m leaves the run at 1 m, close enough to the ground to
  // tempt a false touch-down.
  course.climb("Drop", 30.0f, -24.0f);
  course.straight("Run", 300.0f);
  GameObject& wreck = car(25.0f);
  auto* cart = wreck.addComponent<RailCart>();
  cart->startPiece = &course.first();
  frames(1);
  cart->speed = 80.0f;
  const WreckEffects& effects = *wreck.getComponent<WreckEffects>();
  ASSERT_TRUE(until([&] { return cart->pieceName() == "Run"; }, 10.0));
  // At 80 m/s a second takes up about 80 of the run's 300 m, so the cart is still on the rails
  // when the zeros below are checked.
  advance(1.0);
  EXPECT_EQ(effects.touchDowns(), 0);
  EXPECT_EQ(effects.derailments(), 0);
  EXPECT_EQ(impacts(), 0);
  EXPECT_EQ(wreck.getComponent<ParticleEmitter>()->liveCount(), 0u);

  // Disabling the RailCart is what takes the car off the rails; from here the body moves freely
  // and falls the last metre.
  cart->setEnabled(false);
  frames(2);
  EXPECT_EQ(effects.derailments(), 1);
  EXPECT_GT(wreck.getComponent<ParticleEmitter>()->liveCount(), 40u) << "sparks off both rails";
  ASSERT_TRUE(until([&] { return effects.touchDowns() == 1; }, 3.0));
  // One thud for the derailment and the landing together.
  EXPECT_EQ(impacts(), 1);
}

TEST_F(WreckEffectsTest, WithoutAnEmitterTheThudStillPlaysAndTheMissingPartIsNamedOnce) {
  GameObject& wreck = car(6.0f, false);
  advance(5.0);
  EXPECT_EQ(wreck.getComponent<WreckEffects>()->touchDowns(), 1);
  EXPECT_EQ(impacts(), 1);
  // Compares the whole list, so a message repeated on each frame or at the landing would fail.
  EXPECT_EQ(errors(), std::vector<std::string>{"WreckEffects on 'Cart1': missing ParticleEmitter"});
}

}  // namespace
}  // namespace cc
