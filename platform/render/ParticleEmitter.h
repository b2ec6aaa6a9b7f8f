#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"

namespace cc {

// What one burst throws out: how many particles, how they look, how long
// they live and how they fly. Every particle draws its own colour, size,
// life and speed from the ranges.
struct ParticleBurst {
  int count = 24;
  glm::vec3 colorFrom{1.0f};
  glm::vec3 colorTo{1.0f};
  // Width of the camera-facing square, metres; it grows (or shrinks) by
  // `sizeGrowth` times over the particle's life.
  float sizeFrom = 0.1f;
  float sizeTo = 0.2f;
  float sizeGrowth = 1.0f;
  float lifeFrom = 0.5f;  // seconds of game time
  float lifeTo = 1.0f;
  // Metres a second: a particle starts along `direction` (normalised; zero
  // throws it anywhere) turned off it by up to `spreadDegrees`.
  float speedFrom = 1.0f;
  float speedTo = 2.0f;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float spreadDegrees = 180.0f;
  // Particles are born anywhere on a disc of this radius (metres) across
  // `direction` through the burst's point: dust over a car's footprint.
  float radius = 0.0f;
  // Metres a second squared, downwards; negative lifts (smoke rising).
  float gravity = 9.81f;
  // Fraction of its speed a particle loses per second, as air drag does.
  float drag = 0.0f;
  // 0: blended over what lies behind it (dust); 1: adds its light (sparks).
  float glow = 0.0f;
  // 0..1, at birth; a particle fades out to nothing as it dies.
  float opacity = 1.0f;
};

// One live particle, in world space.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 color{1.0f};
  float size = 0.1f;
  float growth = 1.0f;
  float age = 0.0f;
  float life = 1.0f;
  float gravity = 0.0f;
  float drag = 0.0f;
  float glow = 0.0f;
  float opacity = 1.0f;

  // 0 at birth, 1 at death.
  float ageFraction() const { return life > 0.0f ? age / life : 1.0f; }
  float currentSize() const;
  float currentOpacity() const;
};

// Short-lived particles thrown out in bursts (sparks, dust), moved on game
// time in the emitter's update: gravity, drag and their own speed, never
// colliding with anything. They live in world space, so they stay where
// they were thrown while the emitter's object moves on. The scatter comes
// from the emitter's own seed, never from the game's shared random numbers,
// so runs repeat exactly and nothing else in the game notices them. The
// window draws every live particle; headless runs only move them.
class ParticleEmitter : public Component {
  CC_COMPONENT(ParticleEmitter)
 public:
  static void describe(ClassBuilder<ParticleEmitter>& c);

  // A burst beyond this many live particles throws out only what fits, so
  // a wreck that keeps striking never fills the screen (or the frame time).
  static constexpr size_t kMaxParticles = 160;

  // Takes effect at the next burst.
  void setSeed(uint64_t seed) { random_.reseed(seed); }

  // Throws out `burst.count` particles at `at`; `carried` is a velocity all
  // of them share (the speed of what they fly off).
  void emit(const ParticleBurst& burst, const glm::vec3& at, const glm::vec3& carried = {});
  // Moves every particle on by `seconds` and lets the dead ones go.
  void advance(float seconds);
  void clear() { particles_.clear(); }

  const std::vector<Particle>& particles() const { return particles_; }
  size_t liveCount() const { return particles_.size(); }
  // For scenarios: how many particles fly now.
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void update() override;

 private:
  glm::vec3 launchDirection(const ParticleBurst& burst);
  glm::vec3 birthOffset(const ParticleBurst& burst);
  float between(float from, float to) { return random_.range(from, to); }

  Random random_{1};
  std::vector<Particle> particles_;
};

}  // namespace cc
