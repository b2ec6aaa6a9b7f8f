#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

// Axes a body may not move along or turn about, as flags that add up (the
// values level designers know from the usual engines).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

namespace RigidbodyInterpolation {
inline constexpr int None = 0;
inline constexpr int Interpolate = 1;
inline constexpr int Extrapolate = 2;
}  // namespace RigidbodyInterpolation

// A body that physics moves. Its fields are plain values that scripts and
// components read and write; the physics system takes them up at the start
// of every step and writes velocity back after it, so a change made anywhere
// in a frame acts from the next step on.
//
// What moves it: physics, unless it is kinematic, held by an enabled rail
// cart on the same object, or carried by a parent that has a body of its own
// (a passenger in a cart). Then it goes where its transform is, and its
// velocity reads the motion of that transform. A body let go (rail cart
// disabled, made non-kinematic, detached from its parent) keeps the velocity
// it had.
class Rigidbody : public Component {
  CC_COMPONENT(Rigidbody)
 public:
  static void describe(ClassBuilder<Rigidbody>& c);

  float mass = 1.0f;  // kg
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = RigidbodyConstraints::None;
  // Drawing between physics steps; see PhysicsSystem::interpolatedPose.
  int interpolation = RigidbodyInterpolation::None;
  glm::vec3 velocity{0.0f};         // m/s
  glm::vec3 angularVelocity{0.0f};  // radians/s
  // Whom the body meets besides the usual (see CollisionLayer): a car that
  // leaves the rails in a crash becomes a Wreck, the pieces that break off
  // it Debris. Taken up at the next step, like the fields above.
  CollisionLayer layer = CollisionLayer::Everyday;

  // Pushes act in the next step, and only if the body is dynamic then.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // See PhysicsWorld::addExplosionForce.
  void addExplosionForce(float force, const glm::vec3& centre, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  // What moves it now, as the last step saw it.
  BodyMotion motion() const;

  // Rail carts hold their body on the rails while enabled.
  void setHeldByRails(bool held) { heldByRails_ = held; }
  bool isHeldByRails() const { return heldByRails_; }
  // The next move of the body is a jump (no velocity from it).
  void markTeleported() { teleported_ = true; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  struct Push {
    bool explosion = false;
    glm::vec3 vector{0.0f};  // the force, or the explosion's centre
    float force = 0.0f;
    float radius = 0.0f;
    float upwardsModifier = 0.0f;
    ForceMode mode = ForceMode::Force;
  };

  std::vector<Push> pushes_;
  bool heldByRails_ = false;
  bool teleported_ = false;
};

}  // namespace cc
