#pragma once

#include <limits>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class Ground;
class ParticleEmitter;
struct ParticleBurst;
class RailCart;
class Rigidbody;

// What a wrecked car looks and sounds like. It watches its own car rather
// than the crashes: the moment the car's RailCart lets go of it (a crash at
// a speed check, a broken coupling, the other cart, a derailment) its wheels
// throw sparks off the rails; every time the falling wreck then strikes the
// ground hard, dust rises where it lands with a few more sparks, and the
// "impact" sound plays (while the sound is switched on). A car that bounces
// sounds once per short cool-down, not once per bounce.
//
// The particles come from the ParticleEmitter on the same object; the ride
// goes on the same without one.
class WreckEffects : public Component {
  CC_COMPONENT(WreckEffects)
 public:
  static void describe(ClassBuilder<WreckEffects>& c);

  // A touch-down is hard when a fall faster than kFallingSpeed is stopped
  // (or thrown back) by more than kHardTouchDown within one physics step,
  // with the car no higher than kGroundReach over the ground. Metres and
  // metres a second.
  static constexpr float kFallingSpeed = 3.0f;
  static constexpr float kHardTouchDown = 2.5f;
  static constexpr float kGroundReach = 2.5f;
  // Game seconds after a touch-down in which the car stays quiet.
  static constexpr double kCoolDown = 1.0;

  std::string impactClip = "impact";

  // The bursts a wreck throws: sparks off the wheels, dust where it lands.
  static ParticleBurst sparks(int count, const glm::vec3& direction);
  static ParticleBurst dust();

  // For scenarios: how often the car has left the rails and struck the
  // ground hard.
  int derailments() const { return derailments_; }
  int touchDowns() const { return touchDowns_; }

  void fixedUpdate() override;

 private:
  bool onRails() const;
  void watchForTouchDown(const Rigidbody& body);
  float heightOverGround(const glm::vec3& at);
  void leaveRails(const Rigidbody* body);
  void strikeGround(const Rigidbody& body, float hardness, float height);
  void playImpact(const glm::vec3& at, float hardness);
  ParticleEmitter* emitter();

  bool wasOnRails_ = false;
  std::optional<float> lastVerticalSpeed_;
  double lastTouchDownAt_ = -std::numeric_limits<double>::infinity();
  int derailments_ = 0;
  int touchDowns_ = 0;
  ReportOnce missingGround_;
  ReportOnce missingEmitter_;
};

}  // namespace cc
