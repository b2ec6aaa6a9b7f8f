// Particles thrown out in bursts: how many live, how long, how they fly, and
// that the scatter repeats from the emitter's own seed alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/render/ParticleEmitter.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

using ParticleEmitterTest = test::WorldTest;

// Every test that shapes its own burst starts from this one. Zero speed and zero gravity keep the
// particles where they were born until a test sets something else, so a result can be traced to
// the fields that test changed. The other fields keep the defaults of ParticleBurst.
ParticleBurst still(int count) {
  ParticleBurst b;
  b.count = count;
  b.speedFrom = 0.0f;
  b.speedTo = 0.0f;
  b.gravity = 0.0f;
  return b;
}

// Each call makes a new object with its own emitter, so a table case never counts particles left
// by the case before it.
ParticleEmitter& emitterIn(World& world) {
  return *world.createObject("Sparks").addComponent<ParticleEmitter>();
}

TEST_F(ParticleEmitterTest, BurstsAddUpToTheCapAndDieWithTheirLife) {
  struct Case {
    std::string name;
    std::vector<int> bursts;
    float seconds;  // after the bursts
    size_t live;
  };
  const size_t most = ParticleEmitter::kMaxParticles;
  // In the cap case the first burst leaves room for 10, so only 10 of the 40 asked for are thrown.
  // The two timed cases sit just outside the range of lives, at 0.49 s below 0.5 and 1.01 s above
  // 1.0, so the result does not depend on which lives were drawn.
  const Case cases[] = {
      {"one burst, all of it", {24}, 0.0f, 24},
      {"bursts add up", {24, 30}, 0.0f, 54},
      {"nothing or less throws nothing", {0, -5}, 0.0f, 0},
      {"a burst past the cap throws what fits", {static_cast<int>(most) - 10, 40}, 0.0f, most},
      {"all alive before the shortest life", {50}, 0.49f, 50},
      {"all gone after the longest life", {50}, 1.01f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleEmitter& emitter = emitterIn(world());
    ParticleBurst burst = still(0);
    burst.lifeFrom = 0.5f;
    burst.lifeTo = 1.0f;
    for (int count : c.bursts) {
      burst.count = count;
      emitter.emit(burst, glm::vec3(0.0f));
    }
    emitter.advance(c.seconds);
    EXPECT_EQ(emitter.liveCount(), c.live);
  }
}

TEST_F(ParticleEmitterTest, SomeDieBetweenTheShortestAndLongestLife) {
  ParticleEmitter& emitter = emitterIn(world());
  ParticleBurst burst = still(100);
  burst.lifeFrom = 0.5f;
  burst.lifeTo = 1.0f;
  emitter.emit(burst, glm::vec3(0.0f));
  // 0.75 s is halfway between the shortest and the longest life. How many have died depends on the
  // lives drawn, so the test only asks that some of the 100 are gone and some are left.
  emitter.advance(0.75f);
  EXPECT_GT(emitter.liveCount(), 0u);
  EXPECT_LT(emitter.liveCount(), 100u);
}

TEST_F(ParticleEmitterTest, GravityPullsDownDragSlowsAndNegativeGravityLifts) {
  struct Case {
    std::string name;
    float gravity;
    float drag;
    float speed;  // straight up
    float rise;   // where it is after a second, roughly
    float tolerance;
  };
  // The expected rises follow from the closed formulas at one second: half of 9.81 is about 4.9
  // down from rest, and 9.81 up less 4.9 leaves 4.9. With drag 2 a throw at 10 covers 10 / 2 * (1
  // - e^-2), about 4.3.
  const Case cases[] = {
      // Integrated in steps, a fall comes out a little deeper than g t^2 / 2.
      {"falls from rest", 9.81f, 0.0f, 0.0f, -4.9f, 0.3f},
      {"thrown up, rises then falls back", 9.81f, 0.0f, 9.81f, 4.9f, 0.3f},
      {"smoke rises", -1.0f, 0.0f, 0.0f, 0.5f, 0.05f},
      {"drag holds a throw back", 0.0f, 2.0f, 10.0f, 4.3f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleEmitter& emitter = emitterIn(world());
    ParticleBurst burst = still(1);
    // A life of 5 s outlasts the one second simulated, so the particle is still there to be
    // measured.
    burst.lifeFrom = burst.lifeTo = 5.0f;
    burst.gravity = c.gravity;
    burst.drag = c.drag;
    burst.speedFrom = burst.speedTo = c.speed;
    burst.spreadDegrees = 0.0f;
    emitter.emit(burst, glm::vec3(0.0f, 10.0f, 0.0f));
    // Sixty steps add up to one second. A single step of a second would be a much coarser
    // integration and could miss the tolerances.
    for (int step = 0; step < 60; ++step) emitter.advance(1.0f / 60.0f);
    // This has to stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(emitter.liveCount(), 1u);
    const Particle& p = emitter.particles()[0];
    EXPECT_NEAR(p.position.y - 10.0f, c.rise, c.tolerance);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 0.0f, 1e-4f);
  }
}

TEST_F(ParticleEmitterTest, LaunchesKeepToTheirSpreadSpeedAndCarriedVelocity) {
  ParticleEmitter& emitter = emitterIn(world());
  ParticleBurst burst = still(100);
  burst.direction = {1.0f, 0.0f, 0.0f};
  burst.spreadDegrees = 30.0f;
  burst.speedFrom = 4.0f;
  burst.speedTo = 8.0f;
  const glm::vec3 carried{0.0f, 0.0f, 20.0f};
  emitter.emit(burst, glm::vec3(0.0f), carried);
  for (const Particle& p : emitter.particles()) {
    // The carried velocity is added on top of the particle's own, so it comes off before speed and
    // angle are checked. At 20 it would swamp the 4 to 8 of the launch.
    const glm::vec3 own = p.velocity - carried;
    const float speed = glm::length(own);
    EXPECT_GE(speed, 4.0f - 1e-3f);
    EXPECT_LE(speed, 8.0f + 1e-3f);
    // The direction is the x axis, so own.x / speed is the cosine of the angle away from it.
    // Within 30 degrees that is at least about 0.866.
    EXPECT_GE(own.x / speed, std::cos(glm::radians(30.0f)) - 1e-4f) << "outside the spread";
  }
}

TEST_F(ParticleEmitterTest, ACloudIsBornOnADiscAcrossItsDirection) {
  ParticleEmitter& emitter = emitterIn(world());
  ParticleBurst burst = still(100);
  burst.radius = 2.0f;
  emitter.emit(burst, glm::vec3(5.0f, 1.0f, 0.0f));
  float farthest = 0.0f;
  for (const Particle& p : emitter.particles()) {
    // Nothing has advanced yet, so these are the birth positions. The burst keeps its default
    // direction, and a disc across it lies level at the height of the origin.
    EXPECT_NEAR(p.position.y, 1.0f, 1e-5f) << "off the disc";
    farthest = std::max(farthest, glm::distance(p.position, glm::vec3(5.0f, 1.0f, 0.0f)));
  }
  EXPECT_LE(farthest, 2.0f + 1e-4f);
  EXPECT_GT(farthest, 1.0f) << "all bunched at the middle";
}

TEST_F(ParticleEmitterTest, FadesOutAndGrowsOverItsLife) {
  Particle p;
  p.life = 2.0f;
  p.size = 1.0f;
  p.growth = 3.0f;
  p.opacity = 0.8f;
  p.age = 0.0f;
  EXPECT_FLOAT_EQ(p.currentOpacity(), 0.0f) << "comes up rather than popping in";
  // Halfway through its life the particle has lost half its opacity, 0.8 to 0.4, and the size is
  // halfway from 1 to 3.
  p.age = 1.0f;
  EXPECT_FLOAT_EQ(p.currentOpacity(), 0.4f);
  EXPECT_FLOAT_EQ(p.currentSize(), 2.0f);
  p.age = 2.0f;
  EXPECT_FLOAT_EQ(p.currentOpacity(), 0.0f);
  EXPECT_FLOAT_EQ(p.currentSize(), 3.0f);
}

std::vector<glm::vec3> scatter(World& world, uint64_t seed) {
  ParticleEmitter& emitter = emitterIn(world);
  emitter.setSeed(seed);
  ParticleBurst burst;
  burst.count = 20;
  emitter.emit(burst, glm::vec3(0.0f));
  // A tenth of a second lets differences in launch velocity show up in the positions as well.
  emitter.advance(0.1f);
  std::vector<glm::vec3> positions;
  for (const Particle& p : emitter.particles()) positions.push_back(p.position);
  return positions;
}

TEST_F(ParticleEmitterTest, TheSameSeedScattersTheSameWayAndLeavesTheGamesRandomAlone) {
  // Draws from a copy, so the world's own generator stays where it was. The last check then draws
  // from the real one and gets the same number only if none of the four scatters took a value from
  // it.
  const float gameDraw = [&] {
    Random fresh = world().random();
    return fresh.value();
  }();
  EXPECT_EQ(scatter(world(), 7), scatter(world(), 7));
  EXPECT_NE(scatter(world(), 7), scatter(world(), 8));
  EXPECT_EQ(world().random().value(), gameDraw) << "the game's own sequence was drawn from";
}

TEST_F(ParticleEmitterTest, MoveOnGameTimeAndHoldStillWhileTheGameIsPaused) {
  ParticleEmitter& emitter = emitterIn(world());
  ParticleBurst burst = still(5);
  burst.lifeFrom = burst.lifeTo = 1.0f;
  emitter.emit(burst, glm::vec3(0.0f));
  world().time().setTimeScale(0.0f);
  // Two seconds pass for the fixture, twice the particles' life, but at time scale zero none of it
  // counts as game time and no particle ages.
  advance(2.0);
  EXPECT_EQ(emitter.liveCount(), 5u);
  world().time().setTimeScale(1.0f);
  advance(1.1);
  EXPECT_EQ(emitter.liveCount(), 0u);
}

}  // namespace
}  // namespace cc
