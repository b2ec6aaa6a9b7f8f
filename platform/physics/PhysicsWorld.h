#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/Time.h"

namespace cc {

// Where a body stands in the game's space (+Y up, metres).
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Dynamic bodies move under forces; kinematic ones go where they are told
// (rails, a parent that carries them) and push dynamic ones aside; static ones
// stay put (scenery, trigger volumes, the ground).
enum class BodyMotion { Dynamic, Kinematic, Static };

enum class ShapeKind { None, Box, Sphere, Capsule, Plane };

// Which bodies a body may meet beyond the usual rules. The track's supports
// stand in the way of wrecks only: a car on the rails, the other cart, the
// trigger volumes and the player's taps never find them. Debris that breaks
// off a wreck meets only the ground, the supports and other debris, so it
// never pushes anything the ride depends on.
//   Everyday      everything but wreck scenery and debris (the default)
//   Wreck         a car off the rails: what an everyday body meets, and the
//                 wreck scenery
//   WreckScenery  static; meets wrecks and debris only
//   Debris        meets the ground, wreck scenery and debris only
// Touches of wreck scenery and of debris are never reported as entries.
enum class CollisionLayer { Everyday, Wreck, WreckScenery, Debris };

// Whether bodies of two layers may meet (the ground is a plane of any layer).
bool layersMeet(CollisionLayer first, bool firstIsPlane, CollisionLayer second, bool secondIsPlane);

// How a push is meant, as level designers know it from the usual engines:
// a force acts over the step and depends on mass, an impulse acts at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body's shape in the body's own frame, already scaled. A body without a
// shape (None) is still simulated but touches nothing. A plane passes through
// the body's origin with the body's up axis as its normal.
struct ShapeSetup {
  ShapeKind kind = ShapeKind::None;
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere, Capsule
  float height = 2.0f;          // Capsule, end to end, caps included
  int axis = 1;                 // Capsule: 0 X, 1 Y, 2 Z
  glm::vec3 center{0.0f};       // where the shape sits, from the body's origin
  bool operator==(const ShapeSetup&) const = default;
};

struct BodySetup {
  ShapeSetup shape;
  BodyMotion motion = BodyMotion::Static;
  bool isTrigger = false;
  float mass = 1.0f;
  bool useGravity = true;
  // 0 on an axis freezes motion along (linear) or about (angular) it.
  glm::vec3 linearFactor{1.0f};
  glm::vec3 angularFactor{1.0f};
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.6f;
  float restitution = 0.0f;
  Pose pose;
  // Bodies of one rigid group never meet (a cart and the seat volumes it
  // carries). Solid bodies of one assembly never collide (a cart and the
  // passengers riding in it) but still enter each other's trigger volumes.
  // 0 means none.
  uint64_t rigidGroup = 0;
  uint64_t assembly = 0;
  CollisionLayer layer = CollisionLayer::Everyday;
};

// A handle to a body; stale handles (of removed bodies) are recognised and
// every call on them does nothing.
struct BodyId {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const BodyId&) const = default;
};

struct JointId {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const JointId&) const = default;
};

// Two bodies that began to touch this step; `first` is the one added earlier.
struct BodyPair {
  BodyId first;
  BodyId second;
};

// The rigid-body world: Bullet stepped at the fixed step of the world's
// clock (Time::kFixedDeltaTime), single-threaded, so
// the same calls give the same motion step for step.
//
// Trigger and collision entries. Bullet leaves out pairs in which neither
// body is dynamic, but carts on rails are kinematic and must still enter
// trigger volumes and hit each other. This world lets every pair through the
// broadphase except static against static (and bodies of one rigid group, and
// solid bodies of one assembly); Bullet's narrowphase then builds contact
// manifolds for kinematic pairs too, while its solver still only pushes
// dynamic bodies. After each step the manifolds are read: a pair counts as
// touching once a contact point reaches zero distance and stays touching for
// as long as Bullet keeps a contact point for it; the pairs that began to
// touch this step are the entries. The infinite ground plane meets only
// dynamic bodies.
class PhysicsWorld {
 public:
  // The engine's physics step: one fixed step of the world's clock.
  static constexpr double kStepSeconds = Time::kFixedDeltaTime;
  static constexpr float kGravity = 9.81f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  BodyId add(const BodySetup& setup);
  void remove(BodyId body);
  bool contains(BodyId body) const;
  size_t bodyCount() const;

  BodyMotion motion(BodyId body) const;
  void setMotion(BodyId body, BodyMotion motion);
  void setShape(BodyId body, const ShapeSetup& shape);
  void setTrigger(BodyId body, bool isTrigger);
  void setMass(BodyId body, float mass);
  void setUseGravity(BodyId body, bool useGravity);
  void setFactors(BodyId body, const glm::vec3& linear, const glm::vec3& angular);
  void setDamping(BodyId body, float linear, float angular);
  void setGroups(BodyId body, uint64_t rigidGroup, uint64_t assembly);
  void setLayer(BodyId body, CollisionLayer layer);
  CollisionLayer layer(BodyId body) const;

  // Kinematic and static bodies: where they are for the coming step; a
  // kinematic body's velocity follows from the move. Dynamic bodies: a jump
  // that keeps their velocity.
  void moveTo(BodyId body, const Pose& pose);
  // A jump that gives a kinematic body no velocity (putting a cart on a
  // piece somewhere else).
  void teleport(BodyId body, const Pose& pose);
  Pose pose(BodyId body) const;
  // Between the pose before the last step (alpha 0) and after it (alpha 1),
  // for drawing bodies whose interpolation is on.
  Pose interpolatedPose(BodyId body, float alpha) const;
  void setInterpolation(BodyId body, bool interpolate);

  glm::vec3 velocity(BodyId body) const;
  void setVelocity(BodyId body, const glm::vec3& velocity);
  glm::vec3 angularVelocity(BodyId body) const;
  void setAngularVelocity(BodyId body, const glm::vec3& velocity);
  bool isSleeping(BodyId body) const;

  // Dynamic bodies only; forces act during the next step.
  void addForce(BodyId body, const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `centre` with `force` scaled by
  // 1 - distance / radius (nothing beyond the radius; no falloff for a radius
  // of 0). The direction is taken from a centre `upwardsModifier` lower, which
  // throws bodies upwards as well as outwards.
  void addExplosionForce(BodyId body, float force, const glm::vec3& centre, float radius,
                         float upwardsModifier, ForceMode mode = ForceMode::Force);

  // A ball joint at `worldPivot` that breaks when it has to hold more than
  // `breakForce` newtons (infinity: never).
  JointId addBallJoint(BodyId a, BodyId b, const glm::vec3& worldPivot, float breakForce);
  void setJointBreakForce(JointId joint, float breakForce);
  void removeJoint(JointId joint);
  bool containsJoint(JointId joint) const;
  bool isJointBroken(JointId joint) const;

  void step();
  uint64_t stepCount() const { return stepCount_; }
  const std::vector<BodyPair>& triggersEntered() const { return triggersEntered_; }
  const std::vector<BodyPair>& collisionsEntered() const { return collisionsEntered_; }

 private:
  struct Bullet;
  struct Body;
  struct Joint;
  struct Touch {
    uint64_t first = 0;
    uint64_t second = 0;
    BodyId firstId;
    BodyId secondId;
    bool trigger = false;
    bool operator<(const Touch& other) const {
      return first != other.first ? first < other.first : second < other.second;
    }
  };

  Body* find(BodyId body) const;
  Joint* find(JointId joint) const;
  void insert(Body& body);
  void extract(Body& body);
  void refreshInWorld(Body& body);
  void applyShape(Body& body);
  void applyMotion(Body& body);
  void applyGravity(Body& body);
  void applyContinuousCollision(Body& body);
  void collectTouches();
  bool seeksWreckScenery(const Body& body) const;
  void admitWreckScenery();

  std::unique_ptr<Bullet> bullet_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<Joint>> joints_;
  std::vector<uint32_t> jointGenerations_;
  std::vector<uint32_t> freeJointSlots_;
  uint64_t nextSerial_ = 1;
  uint64_t stepCount_ = 0;
  // Bodies in Bullet that wreck scenery stands in the way of; while there are
  // none, wreck scenery waits outside Bullet.
  size_t wreckSceneryMeeters_ = 0;
  std::vector<Touch> touching_;
  std::vector<Touch> scratch_;
  std::vector<Touch> entered_;
  std::vector<BodyPair> triggersEntered_;
  std::vector<BodyPair> collisionsEntered_;
};

}  // namespace cc
