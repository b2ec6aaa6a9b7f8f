/*
 * Keeps the physics world in step with the scene's enabled rigidbodies, colliders and joints.
 * Components enlist and dismiss themselves, which merely notes the change; the next fixedStep()
 * rebuilds the bindings, copies scene state into the physics world, steps it, and copies poses and
 * velocities back. A Binding ties a scene component to its body and remembers what that body was
 * last given, so that differences alone are sent. Joint breaking and entry callbacks come last,
 * because they destroy components or run game code that may change the lists the earlier stages
 * walk.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

namespace {

// How far a dynamic body's object may drift from where physics put it before
// it counts as moved by someone else (rounding through a parent's matrix).
constexpr float kMovedDistance = 1e-4f;
// Compared with the summed differences of the four quaternion components, not with an angle.
constexpr float kMovedRotation = 1e-5f;

struct Place {
  Pose pose;
  glm::vec3 scale{1.0f};
  uint64_t chain = 0;  // which objects the place was composed through
};

// The object's world pose and scale, composed through its parents the way
// Transform does, and a fingerprint of its parent chain.
Place placeOf(const GameObject& object) {
  // Counts the object itself. A longer chain falls back on Transform for its pose, but its
  // fingerprint still covers the whole chain.
  constexpr int kDeepest = 16;
  const GameObject* chain[kDeepest];
  int depth = 0;
  uint64_t fingerprint = 1469598103934665603ull;
  for (const GameObject* o = &object; o; o = o->parent()) {
    // Multiplying after each xor makes the order of the ids count, so an object moved to another
    // parent gets a new fingerprint.
    fingerprint = (fingerprint ^ o->id()) * 1099511628211ull;
    if (depth < kDeepest) chain[depth] = o;
    ++depth;
  }
  Place place;
  place.chain = fingerprint;
  if (depth > kDeepest) {
    const Transform& transform = object.transform();
    place.pose = {transform.position(), transform.rotation()};
    place.scale = transform.lossyScale();
    return place;
  }
  // The root's local values are its world values; the loop works down from there to the object.
  const Transform& root = chain[depth - 1]->transform();
  glm::vec3 position = root.localPosition();
  glm::quat rotation = root.localRotation();
  glm::vec3 scale = root.localScale();
  for (int i = depth - 2; i >= 0; --i) {
    const Transform& local = chain[i]->transform();
    // Position comes first, because it needs the parent's rotation and scale before this object's
    // own are multiplied in. Under an unrotated root at x = 10 with scale 2, a child at local x =
    // 3 lands at 10 + 2 * 3 = 16.
    position += rotation * (scale * local.localPosition());
    rotation = rotation * local.localRotation();
    scale *= local.localScale();
  }
  place.pose = {position, glm::normalize(rotation)};
  place.scale = scale;
  return place;
}

// An object's place, composed anew only when something it is composed of
// changed: normalising the rotation of every body every step costs more than
// comparing, bit for bit, the local values it came from. The values are kept
// in the binding itself, for objects at most kKeptDepth deep (all a level
// has); deeper ones are composed every time.
class PlaceMemo {
 public:
  // `moved` tells whether it was composed anew.
  const Place& of(const GameObject& object, bool& moved) {
    moved = !composedOf(object);
    if (moved) {
      place_ = placeOf(object);
      remember(object);
    }
    return place_;
  }

 private:
  static constexpr size_t kKeptDepth = 4;
  struct Link {
    uint64_t id = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  template <class T>
  static bool sameBits(const T& a, const T& b) {
    // Unlike ==, this finds an unchanged NaN equal to itself, and 0.0 different from -0.0, which
    // costs just one more composing.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  static bool sameLink(const Link& link, const GameObject& object) {
    const Transform& transform = object.transform();
    // The id is compared as well, so a new parent that happens to have the old one's local values
    // is still noticed.
    return link.id == object.id() && sameBits(link.position, transform.localPosition()) &&
           sameBits(link.rotation, transform.localRotation()) &&
           sameBits(link.scale, transform.localScale());
  }

  bool composedOf(const GameObject& object) const {
    size_t i = 0;
    for (const GameObject* o = &object; o; o = o->parent(), ++i) {
      // Running past the kept links means the chain grew, or that nothing was kept; testing this
      // first also keeps the index within links_. A chain that shrank is caught by the count after
      // the loop.
      if (i == depth_ || !sameLink(links_[i], *o)) return false;
    }
    return i == depth_;
  }

  void remember(const GameObject& object) {
    depth_ = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
      if (depth_ == kKeptDepth) {
        depth_ = 0;  // too deep to keep: composed every time
        return;
      }
      const Transform& transform = o->transform();
      links_[depth_++] = {o->id(), transform.localPosition(), transform.localRotation(),
                          transform.localScale()};
    }
  }

  std::array<Link, kKeptDepth> links_;
  size_t depth_ = 0;  // 0: nothing kept
  Place place_;
};

bool samePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

bool nearPose(const Pose& a, const Pose& b) {
  const glm::quat d = a.rotation - b.rotation;
  return glm::length(a.position - b.position) <= kMovedDistance &&
         std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) + std::fabs(d.w) <= kMovedRotation;
}

// Turns constraint bits into a factor per axis, 0 for frozen and 1 for free: with just the x bit
// set the result is (0, 1, 1).
glm::vec3 factorsOf(int constraints, int x, int y, int z) {
  return {(constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
          (constraints & z) ? 0.0f : 1.0f};
}

Rigidbody* enabledBodyOn(const GameObject& object) {
  for (Rigidbody* body : object.getComponents<Rigidbody>()) {
    if (body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

// Enlisting the same component twice has no effect. The address is stored both as a key, for
// comparing, and as a ref, which tells later whether the component still exists.
template <class T>
void addMember(std::vector<T>& list, auto& component) {
  for (const T& member : list) {
    if (member.key == &component) return;
  }
  list.push_back({&component, &component});
}

// Tells whether the component was listed, so that dismissing one that wasn't does not cause a
// rebuild.
template <class T>
bool removeMember(std::vector<T>& list, const auto& component) {
  const size_t before = list.size();
  std::erase_if(list, [&](const T& member) { return member.key == &component; });
  return list.size() != before;
}

}  // namespace

// What the world keeps for one Bullet body.
struct PhysicsSystem::Binding {
  // A Rigidbody's body (shaped by `collider`, if it has one), or a collider
  // on its own (no rigidbody).
  const Rigidbody* rigidbodyKey = nullptr;
  // Both keys serve to recognise a component and are not followed; access goes through the Refs
  // below, which can turn out empty.
  const Collider* colliderKey = nullptr;
  Ref<Rigidbody> rigidbody;
  Ref<Collider> collider;
  Ref<GameObject> object;
  // The object of the body this one belongs to (itself for a Rigidbody); told
  // about entries too, and what a collision names as the other side.
  Ref<GameObject> owner;

  PlaceMemo place;
  BodyId body;
  // Set by create(). Until then `body` names nothing, and the lookups treat the binding as having
  // no body.
  bool created = false;
  BodyMotion motion = BodyMotion::Static;
  bool classified = false;
  bool carried = false;
  // The parent chain and body epoch at the last classify(). When either differs from the present
  // one, the owner and groups below may be out of date.
  uint64_t chain = 0;
  uint64_t epoch = 0;
  // Object ids of the owning body and of the topmost enabled body above it, or 0 where there is
  // none.
  uint64_t rigidGroup = 0;
  uint64_t assembly = 0;

  Pose lastPose;
  glm::vec3 lastVelocity{0.0f};
  glm::vec3 lastAngularVelocity{0.0f};

  // What the body was last given, so that only changes go to Bullet.
  ShapeSetup shape;
  bool trigger = false;
  uint64_t bodyRigidGroup = 0;
  uint64_t bodyAssembly = 0;
  CollisionLayer layer = CollisionLayer::Everyday;

  // The Rigidbody fields last handed to Bullet.
  float mass = 0.0f;
  bool useGravity = true;
  // create() doesn't pass constraints or interpolation. Starting at -1, which is not an ordinary
  // setting for either, makes the first applySettings() send them.
  int constraints = -1;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  int interpolation = -1;
};

// Ties a ConfigurableJoint to its ball joint in the physics world. `a` and `b` are the bodies the
// ball joint was built between, so a replaced body can be noticed; a null key marks a link for
// erasing.
struct PhysicsSystem::JointLink {
  const ConfigurableJoint* key = nullptr;
  Ref<ConfigurableJoint> joint;
  JointId id;
  BodyId a;
  BodyId b;
  float breakForce = 0.0f;
};

struct PhysicsSystem::Entry {
  bool trigger = false;
  Ref<GameObject> object[2];
  Ref<GameObject> owner[2];
};

PhysicsSystem::PhysicsSystem(World& world) : Subsystem(world) {}

// Defined here because destroying vectors of the nested types above needs their full definitions.
PhysicsSystem::~PhysicsSystem() = default;

// ---------------------------------------------------------------- membership

void PhysicsSystem::enlist(Rigidbody& body) {
  addMember(rigidbodies_, body);
  layoutChanged_ = true;
  // A body that comes or goes can change the owner of colliders further down, whose own parent
  // chains stay the same; the new epoch makes them classify again.
  ++bodyEpoch_;
}

void PhysicsSystem::dismiss(Rigidbody& body) {
  if (removeMember(rigidbodies_, body)) {
    layoutChanged_ = true;
    ++bodyEpoch_;
  }
}

void PhysicsSystem::enlist(Collider& collider) {
  // The epoch stays as it is: ownership follows from rigidbodies, so a new collider doesn't alter
  // the other bindings' groups.
  addMember(colliders_, collider);
  layoutChanged_ = true;
}

void PhysicsSystem::dismiss(Collider& collider) {
  if (removeMember(colliders_, collider)) layoutChanged_ = true;
}

void PhysicsSystem::enlist(ConfigurableJoint& joint) {
  addMember(joints_, joint);
  // No rebuild is asked for, since linkJoints() goes through the joint list at each step.
  ++jointChanges_;
}

void PhysicsSystem::dismiss(ConfigurableJoint& joint) {
  removeMember(joints_, joint);
  ++jointChanges_;
}

// Which bodies there should be: one per Rigidbody, shaped by the first
// collider on its object, and one per remaining collider. Bodies that are
// still wanted keep their Bullet body, so their contacts carry on.
void PhysicsSystem::reconcile() {
  layoutChanged_ = false;
  // With dead members gone, the loops below can follow ref.get() without a null check.
  std::erase_if(rigidbodies_, [](const auto& member) { return !member.ref; });
  std::erase_if(colliders_, [](const auto& member) { return !member.ref; });

  std::vector<Binding> previous = std::move(bindings_);
  bindings_.clear();
  std::vector<bool> reused(previous.size(), false);
  // Moves the matching old binding to the end of bindings_, or appends a blank one. A Rigidbody is
  // matched by its own key alone, so it keeps its body when its collider is swapped; a lone
  // collider matches just a binding that had no Rigidbody. Either way the caller fills in
  // bindings_.back().
  const auto take = [&](const Rigidbody* rigidbodyKey, const Collider* colliderKey) {
    for (size_t i = 0; i < previous.size(); ++i) {
      if (reused[i]) continue;
      const bool same = rigidbodyKey
                            ? previous[i].rigidbodyKey == rigidbodyKey
                            : !previous[i].rigidbodyKey && previous[i].colliderKey == colliderKey;
      if (same) {
        reused[i] = true;
        bindings_.push_back(std::move(previous[i]));
        return;
      }
    }
    bindings_.emplace_back();
  };

  std::vector<const Collider*> shapes;
  for (const auto& member : rigidbodies_) {
    Rigidbody* body = member.ref.get();
    Collider* shape = nullptr;
    // The first match in the order of enlisting becomes the shape, so disabling and enabling a
    // collider can hand the role to another one on the object.
    for (const auto& candidate : colliders_) {
      Collider* collider = candidate.ref.get();
      if (&collider->gameObject() == &body->gameObject()) {
        shape = collider;
        break;
      }
    }
    take(body, nullptr);
    Binding& binding = bindings_.back();
    binding.rigidbodyKey = body;
    binding.colliderKey = shape;
    binding.rigidbody = body;
    binding.collider = shape;
    binding.object = &body->gameObject();
    if (shape) shapes.push_back(shape);
  }
  for (const auto& member : colliders_) {
    Collider* collider = member.ref.get();
    // A further collider on a Rigidbody's object does get a body of its own here; classify() then
    // makes that Rigidbody's object its owner.
    if (std::find(shapes.begin(), shapes.end(), collider) != shapes.end()) continue;
    take(nullptr, collider);
    Binding& binding = bindings_.back();
    binding.rigidbodyKey = nullptr;
    binding.colliderKey = collider;
    binding.rigidbody = nullptr;
    binding.collider = collider;
    binding.object = &collider->gameObject();
  }
  for (size_t i = 0; i < previous.size(); ++i) {
    if (!reused[i] && previous[i].created) bodies_.remove(previous[i].body);
  }
  // The bindings have changed places, so the indices kept per slot no longer hold.
  indexSlots();
}

// Maps a body's slot to its index in bindings_, with -1 for slots that have no binding, such as
// those of fixtures. Bindings without a body yet are added by create().
void PhysicsSystem::indexSlots() {
  bindingOfSlot_.clear();
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (!bindings_[i].created) continue;
    const uint32_t slot = bindings_[i].body.slot;
    if (slot >= bindingOfSlot_.size()) bindingOfSlot_.resize(slot + 1, -1);
    bindingOfSlot_[slot] = static_cast<int>(i);
  }
}

const PhysicsSystem::Binding* PhysicsSystem::bindingOf(BodyId body) const {
  if (body.slot >= bindingOfSlot_.size() || bindingOfSlot_[body.slot] < 0) return nullptr;
  const Binding& binding = bindings_[static_cast<size_t>(bindingOfSlot_[body.slot])];
  // The whole id is compared, so an id that shares just the slot with a bound body gives null.
  return binding.created && binding.body == body ? &binding : nullptr;
}

const PhysicsSystem::Binding* PhysicsSystem::bindingOf(const Rigidbody& body) const {
  for (const Binding& binding : bindings_) {
    if (binding.rigidbodyKey == &body) return &binding;
  }
  return nullptr;
}

BodyMotion PhysicsSystem::motionOf(const Rigidbody& body) const {
  const Binding* binding = bindingOf(body);
  return binding ? binding->motion : BodyMotion::Static;
}

bool PhysicsSystem::isSleeping(const Rigidbody& body) const {
  const Binding* binding = bindingOf(body);
  return binding && binding->created && bodies_.isSleeping(binding->body);
}

Pose PhysicsSystem::interpolatedPose(const Rigidbody& body, float alpha) const {
  const Binding* binding = bindingOf(body);
  if (!binding || !binding->created) {
    // A body that was enlisted but hasn't been through a step yet is shown where its transform is.
    return {body.transform().position(), body.transform().rotation()};
  }
  return bodies_.interpolatedPose(binding->body, alpha);
}

// Adds a static body with no scene object behind it. It has no binding, so reconcile() leaves it
// alone; the returned id is the caller's means of removing it.
BodyId PhysicsSystem::addFixture(const ShapeSetup& shape, const Pose& pose, CollisionLayer layer) {
  BodySetup setup;
  setup.shape = shape;
  setup.motion = BodyMotion::Static;
  setup.pose = pose;
  setup.layer = layer;
  return bodies_.add(setup);
}

// Only fixtures: a body of a scene object is the system's own to remove.
void PhysicsSystem::removeFixture(BodyId fixture) {
  if (bindingOf(fixture)) return;
  bodies_.remove(fixture);
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::fixedStep(double stepSeconds) {
  // The order matters. The hook runs first, so whatever it moves or enlists counts in this step.
  // Bindings must exist before they are synced, and bodies before joints can link them. After the
  // step, transforms are written back before game code runs, so callbacks see where things ended
  // up.
  if (hook_) hook_->beforePhysicsStep(stepSeconds);
  if (layoutChanged_) reconcile();
  syncBeforeStep();
  linkJoints();
  bodies_.step();
  syncAfterStep();
  breakBrokenJoints();
  deliverEntries();
}

// Walks up to the root, noting the nearest and the topmost object with an enabled body. For a seat
// collider inside a cart that is itself inside a train body, the owner and rigidGroup come from
// the cart and the assembly from the train. The cart's own binding is `carried`, because a body
// above it moves it.
void PhysicsSystem::classify(Binding& binding, GameObject& object) const {
  GameObject* top = nullptr;
  GameObject* nearest = nullptr;
  bool carriedByParent = false;
  for (GameObject* o = &object; o; o = o->parent()) {
    if (!enabledBodyOn(*o)) continue;
    if (!nearest) nearest = o;
    if (o != &object) carriedByParent = true;
    top = o;
  }
  GameObject* owner = binding.rigidbodyKey ? &object : nearest;
  binding.owner = owner;
  binding.carried = binding.rigidbodyKey && carriedByParent;
  binding.rigidGroup = owner ? owner->id() : 0;
  binding.assembly = top ? top->id() : 0;
  binding.classified = true;
}

BodyMotion PhysicsSystem::wantedMotion(const Binding& binding) const {
  if (const Rigidbody* body = binding.rigidbody.get()) {
    const bool followsTransform = binding.carried || body->isKinematic || body->isHeldByRails();
    return followsTransform ? BodyMotion::Kinematic : BodyMotion::Dynamic;
  }
  // A lone collider moves with the body that owns it; without an owner it is scenery.
  return binding.owner ? BodyMotion::Kinematic : BodyMotion::Static;
}

// Shape, trigger flag, groups and layer are recorded as they are handed over, so reshape() has
// something to compare with. Mass, gravity and damping are not, so the applySettings() that
// follows compares them with the binding's start values.
void PhysicsSystem::create(Binding& binding, const ShapeSetup& shape, bool trigger,
                           const Pose& pose) {
  BodySetup setup;
  setup.shape = shape;
  setup.motion = binding.motion;
  setup.isTrigger = trigger;
  setup.pose = pose;
  setup.rigidGroup = binding.rigidGroup;
  setup.assembly = binding.assembly;
  binding.shape = shape;
  binding.trigger = trigger;
  binding.bodyRigidGroup = binding.rigidGroup;
  binding.bodyAssembly = binding.assembly;
  if (const Rigidbody* body = binding.rigidbody.get()) {
    setup.layer = body->layer;
    binding.layer = body->layer;
    setup.mass = body->mass;
    setup.useGravity = body->useGravity;
    setup.linearDamping = std::max(body->drag, 0.0f);
    setup.angularDamping = std::max(body->angularDrag, 0.0f);
  }
  binding.body = bodies_.add(setup);
  binding.created = true;
  const uint32_t slot = binding.body.slot;
  if (slot >= bindingOfSlot_.size()) bindingOfSlot_.resize(slot + 1, -1);
  // The index comes from the address, so `binding` must be an element of bindings_.
  bindingOfSlot_[slot] = static_cast<int>(&binding - bindings_.data());
}

void PhysicsSystem::applySettings(Binding& binding, const Rigidbody& body) {
  if (body.layer != binding.layer) {
    binding.layer = body.layer;
    bodies_.setLayer(binding.body, body.layer);
  }
  if (body.mass != binding.mass) {
    binding.mass = body.mass;
    bodies_.setMass(binding.body, body.mass);
  }
  if (body.useGravity != binding.useGravity) {
    binding.useGravity = body.useGravity;
    bodies_.setUseGravity(binding.body, body.useGravity);
  }
  if (body.constraints != binding.constraints) {
    namespace rc = RigidbodyConstraints;
    binding.constraints = body.constraints;
    bodies_.setFactors(
        binding.body,
        factorsOf(body.constraints, rc::FreezePositionX, rc::FreezePositionY, rc::FreezePositionZ),
        factorsOf(body.constraints, rc::FreezeRotationX, rc::FreezeRotationY, rc::FreezeRotationZ));
  }
  if (body.drag != binding.drag || body.angularDrag != binding.angularDrag) {
    binding.drag = body.drag;
    binding.angularDrag = body.angularDrag;
    // The clamped values are sent but the raw ones remembered: a drag of 3 goes out as 1, and
    // isn't sent again while it stays 3.
    bodies_.setDamping(binding.body, std::clamp(body.drag, 0.0f, 1.0f),
                       std::clamp(body.angularDrag, 0.0f, 1.0f));
  }
  if (body.interpolation != binding.interpolation) {
    binding.interpolation = body.interpolation;
    bodies_.setInterpolation(binding.body, body.interpolation != RigidbodyInterpolation::None);
  }
}

void PhysicsSystem::applyPushes(const Binding& binding, Rigidbody& body) {
  std::vector<Rigidbody::Push> pushes;
  // Emptied whatever the motion, so pushes on a body that isn't dynamic are dropped and don't
  // burst out once it is let go.
  pushes.swap(body.pushes_);
  if (binding.motion != BodyMotion::Dynamic) return;
  for (const Rigidbody::Push& push : pushes) {
    if (push.explosion) {
      bodies_.addExplosionForce(binding.body, push.force, push.vector, push.radius,
                                push.upwardsModifier, push.mode);
    } else {
      bodies_.addForce(binding.body, push.vector, push.mode);
    }
  }
}

void PhysicsSystem::syncBeforeStep() {
  for (Binding& binding : bindings_) {
    GameObject* object = binding.object.get();
    if (!object) {
      // The object is gone: the binding sits out this step, and the next one starts with
      // reconcile().
      layoutChanged_ = true;
      continue;
    }
    takeUp(binding, *object);
  }
}

// The body takes up its object: where it stands, its shape and its
// Rigidbody's fields.
void PhysicsSystem::takeUp(Binding& binding, GameObject& object) {
  bool moved = false;
  const Place& where = binding.place.of(object, moved);
  const bool reclassify =
      !binding.classified || where.chain != binding.chain || binding.epoch != bodyEpoch_;
  if (reclassify) {
    classify(binding, object);
    binding.chain = where.chain;
    binding.epoch = bodyEpoch_;
  }
  const Collider* collider = binding.collider.get();
  // A Rigidbody without a collider gets a default ShapeSetup.
  const ShapeSetup shape = collider ? collider->shapeFor(where.scale) : ShapeSetup{};
  const bool trigger = collider && collider->isTrigger;
  if (binding.created && binding.motion == BodyMotion::Static && !binding.rigidbodyKey && !moved &&
      !reclassify) {
    // Scenery that stayed where it was and belongs to no body: at most its
    // collider changed (most of a level's colliders, every step).
    reshape(binding, shape, trigger);
    return;
  }
  Rigidbody* body = binding.rigidbody.get();
  if (!binding.created) {
    binding.motion = wantedMotion(binding);
    create(binding, shape, trigger, where.pose);
    // create() passes no velocity, so a body that starts out dynamic gets its own here.
    if (body && binding.motion == BodyMotion::Dynamic) letGo(binding, *body, where.pose);
  } else {
    reshape(binding, shape, trigger);
    const BodyMotion motion = wantedMotion(binding);
    if (motion != binding.motion) {
      binding.motion = motion;
      bodies_.setMotion(binding.body, motion);
      if (body && motion == BodyMotion::Dynamic) letGo(binding, *body, where.pose);
    }
  }
  if (body) applySettings(binding, *body);
  place(binding, body, where.pose);
  // Pushes go last, so they act on the mass, pose and velocity the body has just been given.
  if (body) applyPushes(binding, *body);
}

// The shape, trigger flag and groups the body's object has now, where they
// changed (each change takes the body out of Bullet and back in).
void PhysicsSystem::reshape(Binding& binding, const ShapeSetup& shape, bool trigger) {
  if (!(shape == binding.shape)) {
    binding.shape = shape;
    bodies_.setShape(binding.body, shape);
  }
  if (trigger != binding.trigger) {
    binding.trigger = trigger;
    bodies_.setTrigger(binding.body, trigger);
  }
  if (binding.rigidGroup != binding.bodyRigidGroup || binding.assembly != binding.bodyAssembly) {
    binding.bodyRigidGroup = binding.rigidGroup;
    binding.bodyAssembly = binding.assembly;
    bodies_.setGroups(binding.body, binding.rigidGroup, binding.assembly);
  }
}

// A body that starts to move freely carries on with the velocity it had.
void PhysicsSystem::letGo(Binding& binding, const Rigidbody& body, const Pose& pose) {
  bodies_.moveTo(binding.body, pose);
  bodies_.setVelocity(binding.body, body.velocity);
  bodies_.setAngularVelocity(binding.body, body.angularVelocity);
  // Remembered so that place(), which runs next, doesn't take these velocities for newly written
  // ones.
  binding.lastVelocity = body.velocity;
  binding.lastAngularVelocity = body.angularVelocity;
}

// Bodies that follow their transform go where it is; a dynamic body only when
// someone moved it, and it takes up a velocity someone wrote.
void PhysicsSystem::place(Binding& binding, Rigidbody* body, const Pose& pose) {
  if (binding.motion == BodyMotion::Dynamic) {
    if (!nearPose(pose, binding.lastPose)) bodies_.moveTo(binding.body, pose);
    // An exact comparison will do: syncAfterStep() stores the same value on both sides, so a
    // difference means someone has written to the Rigidbody since.
    if (body->velocity != binding.lastVelocity) bodies_.setVelocity(binding.body, body->velocity);
    if (body->angularVelocity != binding.lastAngularVelocity) {
      bodies_.setAngularVelocity(binding.body, body->angularVelocity);
    }
  } else if (body && body->teleported_) {
    // Tested ahead of the pose comparison, so a teleport is passed on even when it ends where the
    // body already was.
    bodies_.teleport(binding.body, pose);
  } else if (!samePose(pose, binding.lastPose)) {
    bodies_.moveTo(binding.body, pose);
  }
  binding.lastPose = pose;
  // Cleared for dynamic bodies as well, or an old flag would turn a later ordinary move into a
  // teleport.
  if (body) body->teleported_ = false;
}

void PhysicsSystem::syncAfterStep() {
  for (Binding& binding : bindings_) {
    if (!binding.created) continue;
    Rigidbody* body = binding.rigidbody.get();
    if (binding.motion == BodyMotion::Dynamic) {
      GameObject* object = binding.object.get();
      if (!object) continue;
      const Pose pose = bodies_.pose(binding.body);
      object->transform().setPosition(pose.position);
      object->transform().setRotation(pose.rotation);
      // The next place() measures the object's pose against this one to tell whether someone moved
      // it.
      binding.lastPose = pose;
    }
    if (body && (binding.motion == BodyMotion::Dynamic || !body->isHeldByRails())) {
      // The rails write the velocity of the bodies they hold themselves.
      body->velocity = bodies_.velocity(binding.body);
      body->angularVelocity = bodies_.angularVelocity(binding.body);
      binding.lastVelocity = body->velocity;
      binding.lastAngularVelocity = body->angularVelocity;
    }
  }
}

// ---------------------------------------------------------------- joints

// Two cars both on the rails are the rails' business; once either moves
// freely, Bullet holds them together.
void PhysicsSystem::linkJoints() {
  std::erase_if(joints_, [](const auto& member) { return !member.ref; });
  // One flag per link; the links still unmarked after the walk over the joints are removed.
  std::vector<bool> wanted(jointLinks_.size(), false);
  for (const auto& member : joints_) {
    ConfigurableJoint* joint = member.ref.get();
    const Rigidbody* own = joint->body();
    const Rigidbody* other = joint->connectedBody.get();
    if (!own || !other || !own->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
    if (own->isHeldByRails() && other->isHeldByRails()) continue;
    const Binding* a = bindingOf(*own);
    const Binding* b = bindingOf(*other);
    // At least one side has to be dynamic, since two bodies that both follow their transforms
    // leave the joint nothing to move.
    const bool free = a && b && a != b && a->created && b->created &&
                      (a->motion == BodyMotion::Dynamic || b->motion == BodyMotion::Dynamic);
    if (!free) continue;

    auto link = std::find_if(jointLinks_.begin(), jointLinks_.end(),
                             [&](const JointLink& l) { return l.key == joint; });
    // A body was replaced, so the joint between the old pair goes; with its id cleared, a new one
    // is built below.
    if (link != jointLinks_.end() && (link->a != a->body || link->b != b->body)) {
      bodies_.removeJoint(link->id);
      link->id = {};
    }
    if (link == jointLinks_.end()) {
      jointLinks_.push_back({joint, joint, {}, a->body, b->body, joint->breakForce});
      // Grows along with jointLinks_, so that both share the same indices.
      wanted.push_back(false);
      link = jointLinks_.end() - 1;
    }
    if (!bodies_.containsJoint(link->id)) {
      // The midpoint at the moment of linking: bodies at x = 2 and x = 6 are joined at x = 4.
      const glm::vec3 pivot =
          0.5f * (bodies_.pose(a->body).position + bodies_.pose(b->body).position);
      link->id = bodies_.addBallJoint(a->body, b->body, pivot, joint->breakForce);
      link->a = a->body;
      link->b = b->body;
      link->breakForce = joint->breakForce;
    }
    if (link->breakForce != joint->breakForce) {
      link->breakForce = joint->breakForce;
      bodies_.setJointBreakForce(link->id, joint->breakForce);
    }
    wanted[static_cast<size_t>(link - jointLinks_.begin())] = true;
  }
  // What is left over belongs to joints that were dismissed, lost a body, or have both cars back
  // on the rails.
  for (size_t i = 0; i < jointLinks_.size(); ++i) {
    if (!wanted[i]) {
      bodies_.removeJoint(jointLinks_[i].id);
      jointLinks_[i].key = nullptr;
    }
  }
  std::erase_if(jointLinks_, [](const JointLink& link) { return !link.key; });
}

void PhysicsSystem::breakBrokenJoints() {
  // Collected first and broken apart after the walk, because destroying a component can set off
  // other code. Each Ref is checked again, as an earlier break may have taken a later joint with
  // it.
  std::vector<Ref<ConfigurableJoint>> broken;
  for (JointLink& link : jointLinks_) {
    if (!bodies_.isJointBroken(link.id)) continue;
    bodies_.removeJoint(link.id);
    broken.push_back(link.joint);
    link.key = nullptr;
  }
  std::erase_if(jointLinks_, [](const JointLink& link) { return !link.key; });
  for (const Ref<ConfigurableJoint>& joint : broken) {
    if (ConfigurableJoint* alive = joint.get()) alive->breakApart();
  }
}

// ---------------------------------------------------------------- entries

void PhysicsSystem::deliverEntries() {
  entries_.clear();
  const auto collect = [this](const std::vector<BodyPair>& pairs, bool trigger) {
    for (const BodyPair& pair : pairs) {
      const Binding* first = bindingOf(pair.first);
      const Binding* second = bindingOf(pair.second);
      // Fixtures have no binding, so touching one is not reported to anyone.
      if (!first || !second) continue;
      Entry entry;
      entry.trigger = trigger;
      entry.object[0] = first->object;
      entry.object[1] = second->object;
      entry.owner[0] = first->owner;
      entry.owner[1] = second->owner;
      entries_.push_back(std::move(entry));
    }
  };
  collect(bodies_.triggersEntered(), true);
  collect(bodies_.collisionsEntered(), false);
  if (entries_.empty()) return;

  // Callbacks may enable, disable and destroy anything, entries included.
  const std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  const auto tell = [](const Ref<GameObject>& recipient, const Ref<GameObject>& other,
                       bool trigger) {
    GameObject* target = recipient.get();
    if (!target) return;
    for (Component* component : target->components()) {
      // Looked up again for each component, since the callback before may have destroyed the other
      // object; nobody else is told then.
      GameObject* otherObject = other.get();
      if (!otherObject) return;
      if (component->isDestroyed() || !component->isActiveAndEnabled()) continue;
      if (trigger) {
        component->onTriggerEnter(*otherObject);
      } else {
        component->onCollisionEnter(*otherObject);
      }
    }
  };
  for (const Entry& entry : entries) {
    for (int side = 0; side < 2; ++side) {
      const int other = 1 - side;
      // A collision names the body's object as the other side, a trigger the very object whose
      // collider was touched. When a bumper collider under a cart hits something, that side hears
      // of the cart.
      const Ref<GameObject>& named =
          entry.trigger || !entry.owner[other] ? entry.object[other] : entry.owner[other];
      tell(entry.object[side], named, entry.trigger);
      // The owner hears of what its child colliders touch. The comparison keeps an object that is
      // its own owner from being told twice.
      if (entry.owner[side] && entry.owner[side] != entry.object[side]) {
        tell(entry.owner[side], named, entry.trigger);
      }
    }
  }
}

}  // namespace cc
