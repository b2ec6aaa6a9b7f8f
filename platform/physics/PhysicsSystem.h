#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

class Collider;
class ConfigurableJoint;
class GameObject;
class Rigidbody;

// Something that moves bodies by hand every physics step before physics runs
// (the rails).
class PhysicsStepHook {
 public:
  virtual ~PhysicsStepHook() = default;
  virtual void beforePhysicsStep(double stepSeconds) = 0;

 protected:
  PhysicsStepHook() = default;
  PhysicsStepHook(const PhysicsStepHook&) = default;
  PhysicsStepHook& operator=(const PhysicsStepHook&) = default;
};

// The engine's physics: the world subsystem that keeps a Bullet body for
// every enabled Rigidbody and for every collider that isn't a Rigidbody's
// shape, and runs them each fixed step.
//
// A step, after the components' fixedUpdate:
//   1. the step hook moves what it holds (the rails put the carts in place)
//   2. every body takes up its object: where it stands (for bodies that follow
//      their transform: kinematic ones, carried ones, static scenery), its
//      shape and its Rigidbody's fields; pending pushes are applied
//   3. joints between freely moving bodies are linked or let go
//   4. Bullet steps 0.02 s
//   5. dynamic bodies write their pose into their transform and every body
//      its velocity into its Rigidbody; joints that broke are removed
//   6. trigger and collision entries are delivered: onTriggerEnter and
//      onCollisionEnter to the components of both objects (and of the object
//      of the body a collider belongs to, if that is another one), in the
//      order the bodies were made. A trigger tells the other collider's
//      object; a collision tells the other body's object.
//
// Everything is in the order components were enabled, so runs repeat exactly.
class PhysicsSystem : public Subsystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void fixedStep(double stepSeconds) override;

  void setStepHook(PhysicsStepHook* hook) { hook_ = hook; }

  void enlist(Rigidbody& body);
  void dismiss(Rigidbody& body);
  void enlist(Collider& collider);
  void dismiss(Collider& collider);
  void enlist(ConfigurableJoint& joint);
  void dismiss(ConfigurableJoint& joint);

  // Static shapes of the scenery that belong to no scene object (the track's
  // supports): they never appear in entries. Removed with removeFixture or
  // when the physics goes.
  BodyId addFixture(const ShapeSetup& shape, const Pose& pose, CollisionLayer layer);
  void removeFixture(BodyId fixture);

  BodyMotion motionOf(const Rigidbody& body) const;
  bool isSleeping(const Rigidbody& body) const;
  // Where to draw a body `alpha` of the way from the last step to the next,
  // for bodies whose interpolation is on; others are drawn where they are.
  Pose interpolatedPose(const Rigidbody& body, float alpha) const;

  // Counts joints being enabled and disabled, so that others may keep what
  // they found out about joints for as long as it stays the same.
  uint64_t jointChanges() const { return jointChanges_; }

  const PhysicsWorld& bodies() const { return bodies_; }
  size_t bodyCount() const { return bodies_.bodyCount(); }

 private:
  template <class T>
  struct Member {
    const T* key = nullptr;  // identity only, never followed
    Ref<T> ref;
  };
  struct Binding;
  struct JointLink;
  struct Entry;

  void reconcile();
  void syncBeforeStep();
  void takeUp(Binding& binding, GameObject& object);
  void syncAfterStep();
  void classify(Binding& binding, GameObject& object) const;
  BodyMotion wantedMotion(const Binding& binding) const;
  void create(Binding& binding, const ShapeSetup& shape, bool trigger, const Pose& pose);
  void reshape(Binding& binding, const ShapeSetup& shape, bool trigger);
  void letGo(Binding& binding, const Rigidbody& body, const Pose& pose);
  void place(Binding& binding, Rigidbody* body, const Pose& pose);
  void applySettings(Binding& binding, const Rigidbody& body);
  void applyPushes(const Binding& binding, Rigidbody& body);
  void linkJoints();
  void breakBrokenJoints();
  void deliverEntries();
  const Binding* bindingOf(BodyId body) const;
  const Binding* bindingOf(const Rigidbody& body) const;
  void indexSlots();

  PhysicsWorld bodies_;
  PhysicsStepHook* hook_ = nullptr;
  std::vector<Member<Rigidbody>> rigidbodies_;
  std::vector<Member<Collider>> colliders_;
  std::vector<Member<ConfigurableJoint>> joints_;
  std::vector<Binding> bindings_;
  std::vector<int> bindingOfSlot_;
  std::vector<JointLink> jointLinks_;
  std::vector<Entry> entries_;
  bool layoutChanged_ = false;
  // Counts changes in which bodies exist, so that bodies carried by a parent
  // find out when that parent's body comes or goes.
  uint64_t bodyEpoch_ = 0;
  uint64_t jointChanges_ = 0;
};

}  // namespace cc
