#include "level/WreckEffects.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Ground.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/track/RailCart.h"
#include "state/SoundSwitch.h"

namespace cc {

namespace {

// Where the wheels run: half the gauge either side of the car's middle.
constexpr float kWheelSpan = 0.9f;
// How hard a touch-down must be to sound at full volume (m/s stopped in a
// step); softer ones sound softer, down to the quietest.
constexpr float kLoudestTouchDown = 12.0f;
constexpr float kQuietestImpact = 0.35f;

glm::vec3 flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

// Orange-yellow, hot, fast and gone in a blink: steel scraped off steel.
ParticleBurst WreckEffects::sparks(int count, const glm::vec3& direction) {
  ParticleBurst b;
  b.count = count;
  b.colorFrom = {1.0f, 0.72f, 0.26f};
  b.colorTo = {1.0f, 0.36f, 0.03f};
  b.sizeFrom = 0.12f;
  b.sizeTo = 0.26f;
  b.sizeGrowth = 0.5f;
  b.lifeFrom = 0.45f;
  b.lifeTo = 1.1f;
  b.speedFrom = 5.0f;
  b.speedTo = 13.0f;
  b.direction = direction;
  b.spreadDegrees = 65.0f;
  b.gravity = 9.81f;
  b.drag = 1.2f;
  // Mostly light of their own, with enough body to stay orange over grass.
  b.glow = 0.6f;
  return b;
}

// Brown-grey, slow and large, hanging in the air for a while as it spreads.
ParticleBurst WreckEffects::dust() {
  ParticleBurst b;
  b.count = 36;
  b.colorFrom = {0.45f, 0.37f, 0.28f};
  b.colorTo = {0.68f, 0.63f, 0.56f};
  b.sizeFrom = 1.6f;
  b.sizeTo = 3.0f;
  b.sizeGrowth = 2.2f;
  b.lifeFrom = 1.8f;
  b.lifeTo = 3.5f;
  b.speedFrom = 2.5f;
  b.speedTo = 6.0f;
  b.direction = {0.0f, 1.0f, 0.0f};
  b.spreadDegrees = 75.0f;
  // Over the car's whole footprint.
  b.radius = 1.4f;
  b.gravity = -0.3f;
  b.drag = 1.8f;
  b.glow = 0.0f;
  b.opacity = 0.85f;
  return b;
}

void WreckEffects::describe(ClassBuilder<WreckEffects>& c) {
  c.field("impactClip", &WreckEffects::impactClip)
      .property("derailments", &WreckEffects::derailments)
      .property("touchDowns", &WreckEffects::touchDowns);
}

bool WreckEffects::onRails() const {
  const RailCart* cart = gameObject().getComponent<RailCart>();
  return cart && cart->isActiveAndEnabled();
}

void WreckEffects::fixedUpdate() {
  const Rigidbody* body = gameObject().getComponent<Rigidbody>();
  const bool rails = onRails();
  if (wasOnRails_ && !rails) leaveRails(body);
  wasOnRails_ = rails;
  if (rails || !body || body->isKinematic || body->isHeldByRails()) {
    lastVerticalSpeed_.reset();
    return;
  }
  watchForTouchDown(*body);
}

// The velocity read here is what the last physics step left: a hard
// touch-down shows as a fall stopped between two steps.
void WreckEffects::watchForTouchDown(const Rigidbody& body) {
  const float vertical = body.velocity.y;
  const std::optional<float> before = lastVerticalSpeed_;
  lastVerticalSpeed_ = vertical;
  if (!before || *before > -kFallingSpeed) return;
  const float stopped = vertical - *before;
  if (stopped < kHardTouchDown) return;
  if (world().time().time() - lastTouchDownAt_ < kCoolDown) return;
  const float height = heightOverGround(transform().position());
  if (height > kGroundReach) return;
  strikeGround(body, stopped, height);
}

float WreckEffects::heightOverGround(const glm::vec3& at) {
  const Ground* ground = world().findObjectOfType<Ground>();
  if (!ground) {
    if (missingGround_.firstTime()) reportMissing("Ground in the scene");
    return std::numeric_limits<float>::infinity();
  }
  const Transform& plane = ground->transform();
  return glm::dot(at - plane.position(), plane.up());
}

void WreckEffects::leaveRails(const Rigidbody* body) {
  ++derailments_;
  ParticleEmitter* particles = emitter();
  if (!particles) return;
  const glm::vec3 velocity = body ? body->velocity : glm::vec3(0.0f);
  const float speed = glm::length(velocity);
  // Thrown up and back off the wheels, carried on with the car.
  const glm::vec3 back = speed > 0.1f ? -velocity / speed : -transform().forward();
  const glm::vec3 up = transform().up();
  const glm::vec3 direction = glm::normalize(up + back * 0.6f);
  const glm::vec3 right = transform().right();
  const glm::vec3 at = transform().position() + up * 0.2f;
  for (const float side : {-kWheelSpan, kWheelSpan}) {
    particles->emit(sparks(30, direction), at + right * side, velocity * 0.6f);
  }
}

void WreckEffects::strikeGround(const Rigidbody& body, float hardness, float height) {
  ++touchDowns_;
  lastTouchDownAt_ = world().time().time();
  const glm::vec3 at = transform().position();
  // The dust is thrown up from the ground under the car; the sparks fly
  // where it scrapes along.
  const glm::vec3 landing = at - axis::up * std::max(height, 0.0f);
  const glm::vec3 skid = flat(body.velocity);
  if (ParticleEmitter* particles = emitter()) {
    particles->emit(dust(), landing, skid * 0.3f);
    particles->emit(sparks(14, axis::up - skid * 0.05f), landing + axis::up * 0.15f, skid * 0.5f);
  }
  playImpact(at, hardness);
}

void WreckEffects::playImpact(const glm::vec3& at, float hardness) {
  if (!soundIsOn(world())) return;
  Audio& audio = world().system<Audio>();
  const float volume = std::clamp(hardness / kLoudestTouchDown, kQuietestImpact, 1.0f);
  audio.playClipAtPoint(audio.loadClip(impactClip), at, volume);
}

ParticleEmitter* WreckEffects::emitter() {
  ParticleEmitter* particles = gameObject().getComponent<ParticleEmitter>();
  if (!particles && missingEmitter_.firstTime()) reportMissing("ParticleEmitter");
  return particles;
}

}  // namespace cc
