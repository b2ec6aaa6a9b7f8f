/*
 * Throws out bursts of particles and moves them until their life runs out. emit() draws each
 * particle's place, direction, speed and look from the burst's ranges and appends it to
 * particles_; update() then passes the frame's game time to advance(), which ages, moves and
 * removes them. The scatter comes from the one random_ stream, so adding or reordering draws
 * changes what a given seed produces.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/World.h"

namespace cc {

namespace {

// A particle comes up to full strength over the first part of its life
// rather than popping in.
constexpr float kFadeInFraction = 0.1f;

// Two axes across `forward`, for turning a launch off it.
void across(const glm::vec3& forward, glm::vec3& side, glm::vec3& up) {
  // The helper must not be nearly parallel to forward, or the cross product shrinks towards zero
  // and cannot be normalised. Forward must have unit length, which is why up needs no normalising.
  const glm::vec3 helper =
      std::abs(forward.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  side = glm::normalize(glm::cross(helper, forward));
  up = glm::cross(forward, side);
}

}  // namespace

// Size runs linearly from size to size * growth: with growth 3, a particle halfway through its
// life is twice its first width.
float Particle::currentSize() const {
  return size * (1.0f + (growth - 1.0f) * std::clamp(ageFraction(), 0.0f, 1.0f));
}

// Fade-in and fade-out multiply, so strength peaks at 0.9 of opacity when a tenth of the life is
// over; at 0.05 it is 0.5 * 0.95 = 0.475.
float Particle::currentOpacity() const {
  const float f = std::clamp(ageFraction(), 0.0f, 1.0f);
  return opacity * std::min(1.0f, f / kFadeInFraction) * (1.0f - f);
}

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& c) {
  c.property("particleCount", &ParticleEmitter::particleCount);
}

glm::vec3 ParticleEmitter::launchDirection(const ParticleBurst& burst) {
  const float length = glm::length(burst.direction);
  const glm::vec3 forward = length > 1e-6f ? burst.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  // Without a direction the spread becomes 180 degrees, so the cosine below ranges over -1..1 and
  // covers the whole sphere; 90 degrees gives 0..1, a half sphere.
  const float spread = length > 1e-6f ? std::clamp(burst.spreadDegrees, 0.0f, 180.0f) : 180.0f;
  // Evenly over the cap of the sphere within `spread` of forward.
  const float cosine = between(std::cos(glm::radians(spread)), 1.0f);
  const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
  const float turn = between(0.0f, glm::two_pi<float>());
  glm::vec3 side;
  glm::vec3 up;
  across(forward, side, up);
  return forward * cosine + (side * std::cos(turn) + up * std::sin(turn)) * sine;
}

glm::vec3 ParticleEmitter::birthOffset(const ParticleBurst& burst) {
  // Returns before any draw, so a burst without a radius takes fewer numbers from the random
  // stream.
  if (burst.radius <= 0.0f) return glm::vec3(0.0f);
  const float length = glm::length(burst.direction);
  const glm::vec3 forward = length > 1e-6f ? burst.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 side;
  glm::vec3 up;
  across(forward, side, up);
  // Evenly over the disc: the distance weighted towards the rim as the area is.
  const float turn = between(0.0f, glm::two_pi<float>());
  // The square root evens out the density: a draw of 0.25 lands at half the radius, the circle
  // that holds a quarter of the area.
  const float reach = burst.radius * std::sqrt(between(0.0f, 1.0f));
  return (side * std::cos(turn) + up * std::sin(turn)) * reach;
}

void ParticleEmitter::emit(const ParticleBurst& burst, const glm::vec3& at,
                           const glm::vec3& carried) {
  // The inner min keeps the unsigned subtraction from wrapping. With 150 alive and 160 allowed, a
  // burst of 24 adds 10.
  const size_t room = kMaxParticles - std::min(kMaxParticles, particles_.size());
  const size_t count = std::min(room, static_cast<size_t>(std::max(burst.count, 0)));
  for (size_t i = 0; i < count; ++i) {
    Particle p;
    p.position = at + birthOffset(burst);
    p.velocity = carried + launchDirection(burst) * between(burst.speedFrom, burst.speedTo);
    const float shade = between(0.0f, 1.0f);
    p.color = burst.colorFrom + (burst.colorTo - burst.colorFrom) * shade;
    p.size = between(burst.sizeFrom, burst.sizeTo);
    p.growth = burst.sizeGrowth;
    // A life above zero keeps the division in ageFraction() meaningful.
    p.life = std::max(between(burst.lifeFrom, burst.lifeTo), 1e-3f);
    p.gravity = burst.gravity;
    p.drag = std::max(burst.drag, 0.0f);
    p.glow = std::clamp(burst.glow, 0.0f, 1.0f);
    p.opacity = std::clamp(burst.opacity, 0.0f, 1.0f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::advance(float seconds) {
  if (seconds <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= p.gravity * seconds;
    // Implicit, so that a long (late) frame never turns drag into a push back.
    p.velocity /= 1.0f + p.drag * seconds;
    // Uses the velocity just updated: from rest, with gravity 9.81 and no drag, a 0.1 s step falls
    // 0.0981 m.
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEmitter::update() {
  advance(static_cast<float>(world().time().deltaTime()));
}

}  // namespace cc
