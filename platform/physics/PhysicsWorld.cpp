#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace cc {

namespace {

// Lighter bodies than this make the solver stiff; a mass of 0 from a scene is
// taken as this rather than as "static".
constexpr float kLightestMass = 0.001f;
// A pair begins to touch when a contact point reaches this distance; after
// that it stays touching while Bullet keeps any contact point for it (up to
// Bullet's 2 cm breaking distance), so resting contacts don't flicker.
constexpr float kEnterDistance = 0.001f;
// Below these speeds for two seconds a dynamic body goes to sleep: released
// cars and passengers come to rest on the ground instead of creeping.
constexpr float kSleepLinearSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.05f;
// Resistance to turning about the contact normal and to rolling. A car that
// lands with its tilt frozen touches the ground at a corner and would pivot
// there for ever without the first; a thrown passenger's capsule would roll
// away without the second.
constexpr float kSpinningFriction = 0.7f;
constexpr float kRollingFriction = 0.05f;
// Shapeless bodies get this sphere for their inertia; it meets nothing.
constexpr float kShapelessRadius = 0.1f;

btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeSetup& setup) {
  switch (setup.kind) {
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(toBt(glm::max(setup.halfExtents, glm::vec3(1e-3f))));
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(setup.radius, 1e-3f));
    case ShapeKind::Capsule: {
      const float radius = std::max(setup.radius, 1e-3f);
      const float cylinder = std::max(setup.height - 2.0f * radius, 0.0f);
      if (setup.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (setup.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ShapeKind::Plane:
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    case ShapeKind::None:
      break;
  }
  return std::make_unique<btSphereShape>(kShapelessRadius);
}

bool meetsAsWreckScenery(CollisionLayer other) {
  return other == CollisionLayer::Wreck || other == CollisionLayer::Debris;
}

bool meetsAsDebris(CollisionLayer other, bool otherIsPlane) {
  return otherIsPlane || other == CollisionLayer::WreckScenery || other == CollisionLayer::Debris;
}

}  // namespace

bool layersMeet(CollisionLayer first, bool firstIsPlane, CollisionLayer second,
                bool secondIsPlane) {
  if (first == CollisionLayer::Debris && !meetsAsDebris(second, secondIsPlane)) return false;
  if (second == CollisionLayer::Debris && !meetsAsDebris(first, firstIsPlane)) return false;
  if (first == CollisionLayer::WreckScenery && !meetsAsWreckScenery(second)) return false;
  if (second == CollisionLayer::WreckScenery && !meetsAsWreckScenery(first)) return false;
  return true;
}

struct PhysicsWorld::Body {
  BodySetup setup;
  BodyId id;
  uint64_t serial = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> rigid;
  bool inWorld = false;
  bool interpolate = false;
  // Put somewhere (made, moved, reshaped) or set up afresh since the last
  // step; and whether it wasn't before the last step either.
  bool placedSinceStep = true;
  bool stoodStillLastStep = false;
  Pose previousPose;

  bool isPlane() const { return setup.shape.kind == ShapeKind::Plane; }
  // Its touches are the physics' own business, never reported.
  bool isSilent() const {
    return setup.layer == CollisionLayer::WreckScenery || setup.layer == CollisionLayer::Debris;
  }
  bool isShapeless() const { return setup.shape.kind == ShapeKind::None; }
  // Planes are always static: the ground doesn't move.
  BodyMotion effectiveMotion() const { return isPlane() ? BodyMotion::Static : setup.motion; }

  bool mayMeet(const Body& other) const {
    if (isShapeless() || other.isShapeless()) return false;
    const BodyMotion mine = effectiveMotion();
    const BodyMotion theirs = other.effectiveMotion();
    if (mine == BodyMotion::Static && theirs == BodyMotion::Static) return false;
    if ((isPlane() && theirs != BodyMotion::Dynamic) ||
        (other.isPlane() && mine != BodyMotion::Dynamic)) {
      return false;
    }
    if (!layersMeet(setup.layer, isPlane(), other.setup.layer, other.isPlane())) return false;
    if (setup.rigidGroup != 0 && setup.rigidGroup == other.setup.rigidGroup) return false;
    const bool bothSolid = !setup.isTrigger && !other.setup.isTrigger;
    if (bothSolid && setup.assembly != 0 && setup.assembly == other.setup.assembly) return false;
    return true;
  }

  // Bullet's transform is the shape's; the body's pose is its origin.
  btTransform shapeTransform(const Pose& pose) const {
    const glm::vec3 origin = pose.position + pose.rotation * setup.shape.center;
    return btTransform(toBt(pose.rotation), toBt(origin));
  }
  Pose poseOf(const btTransform& transform) const {
    Pose pose;
    pose.rotation = glm::normalize(toGlm(transform.getRotation()));
    pose.position = toGlm(transform.getOrigin()) - pose.rotation * setup.shape.center;
    return pose;
  }
  float mass() const { return std::max(setup.mass, kLightestMass); }
};

struct PhysicsWorld::Joint {
  JointId id;
  BodyId a;
  BodyId b;
  std::unique_ptr<btPoint2PointConstraint> constraint;
};

struct PhysicsWorld::Bullet {
  // Every pair may meet except those Body::mayMeet rules out, so that
  // kinematic and static bodies reach the narrowphase (see the class comment).
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* first,
                                 btBroadphaseProxy* second) const override {
      const auto* a = static_cast<const Body*>(
          static_cast<btCollisionObject*>(first->m_clientObject)->getUserPointer());
      const auto* b = static_cast<const Body*>(
          static_cast<btCollisionObject*>(second->m_clientObject)->getUserPointer());
      return a && b && a->mayMeet(*b);
    }
  };

  // Bullet works out the contacts of every overlapping pair every step. A
  // pair of bodies that don't move freely, neither of them put anywhere since
  // the last step, is left as it is when working it out again can only give
  // the answer it already has:
  //  - it came out without contacts: the same shapes in the same places find
  //    nothing again (trigger volumes next to the people at the stations);
  //  - its contacts came out exactly as they went in, with the bodies where
  //    they are now (a train standing at a station, its seat volumes): the
  //    same contacts in the same places come out the same again.
  // The solver never pushes such a pair, so its contacts only ever say
  // whether it touches. Everything else goes through Bullet as it is.
  struct Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
      setNearCallback(&Dispatcher::nearCallback);
    }

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
      static_cast<Dispatcher&>(dispatcher).workOut(pair, info);
    }

    void workOut(btBroadphasePair& pair, const btDispatcherInfo& info) {
      const Body* first = bodyOf(pair.m_pProxy0);
      const Body* second = bodyOf(pair.m_pProxy1);
      // A pair without an algorithm has never been worked out.
      const bool bothStandStill =
          pair.m_algorithm && first && second && standsStill(*first) && standsStill(*second);
      if (!bothStandStill) {
        unsettle(pair.m_algorithm);
        defaultNearCallback(pair, *this, info);
        return;
      }
      if (isSettled(pair.m_algorithm)) return;
      const btPersistentManifold* manifold = onlyManifoldOf(pair);
      if (!manifold) {
        defaultNearCallback(pair, *this, info);
        return;
      }
      if (manifold->getNumContacts() == 0) return;  // nothing then, nothing now
      const btPersistentManifold before = *manifold;
      defaultNearCallback(pair, *this, info);
      if (sameContacts(before, *manifold)) settled.push_back(pair.m_algorithm);
    }

    void freeCollisionAlgorithm(void* algorithm) override {
      unsettle(algorithm);
      btCollisionDispatcher::freeCollisionAlgorithm(algorithm);
    }

    static const Body* bodyOf(const btBroadphaseProxy* proxy) {
      return static_cast<const Body*>(
          static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    }
    static bool standsStill(const Body& body) {
      return !body.placedSinceStep && body.effectiveMotion() != BodyMotion::Dynamic;
    }

    // The pair's contacts, if Bullet keeps them in one manifold (as it does
    // for every pair of the shapes this world makes).
    const btPersistentManifold* onlyManifoldOf(const btBroadphasePair& pair) {
      manifolds.resize(0);
      pair.m_algorithm->getAllContactManifolds(manifolds);
      return manifolds.size() == 1 ? manifolds[0] : nullptr;
    }

    // Bit for bit, all there is to a contact but how long it has been kept,
    // which is only counted.
    static bool sameContact(const btManifoldPoint& p, const btManifoldPoint& q) {
      const auto same = [](const auto& a, const auto& b) {
        return std::memcmp(&a, &b, sizeof(a)) == 0;
      };
      return same(p.m_localPointA, q.m_localPointA) && same(p.m_localPointB, q.m_localPointB) &&
             same(p.m_positionWorldOnB, q.m_positionWorldOnB) &&
             same(p.m_positionWorldOnA, q.m_positionWorldOnA) &&
             same(p.m_normalWorldOnB, q.m_normalWorldOnB) && same(p.m_distance1, q.m_distance1) &&
             same(p.m_combinedFriction, q.m_combinedFriction) &&
             same(p.m_combinedRollingFriction, q.m_combinedRollingFriction) &&
             same(p.m_combinedSpinningFriction, q.m_combinedSpinningFriction) &&
             same(p.m_combinedRestitution, q.m_combinedRestitution) &&
             same(p.m_partId0, q.m_partId0) && same(p.m_partId1, q.m_partId1) &&
             same(p.m_index0, q.m_index0) && same(p.m_index1, q.m_index1) &&
             same(p.m_userPersistentData, q.m_userPersistentData) &&
             same(p.m_contactPointFlags, q.m_contactPointFlags) &&
             same(p.m_appliedImpulse, q.m_appliedImpulse) && same(p.m_prevRHS, q.m_prevRHS) &&
             same(p.m_appliedImpulseLateral1, q.m_appliedImpulseLateral1) &&
             same(p.m_appliedImpulseLateral2, q.m_appliedImpulseLateral2) &&
             same(p.m_contactMotion1, q.m_contactMotion1) &&
             same(p.m_contactMotion2, q.m_contactMotion2) && same(p.m_contactCFM, q.m_contactCFM) &&
             same(p.m_contactERP, q.m_contactERP) && same(p.m_frictionCFM, q.m_frictionCFM) &&
             same(p.m_lateralFrictionDir1, q.m_lateralFrictionDir1) &&
             same(p.m_lateralFrictionDir2, q.m_lateralFrictionDir2);
    }
    static bool sameContacts(const btPersistentManifold& a, const btPersistentManifold& b) {
      if (a.getNumContacts() != b.getNumContacts()) return false;
      for (int i = 0; i < a.getNumContacts(); ++i) {
        if (!sameContact(a.getContactPoint(i), b.getContactPoint(i))) return false;
      }
      return true;
    }

    bool isSettled(const void* algorithm) const {
      return std::find(settled.begin(), settled.end(), algorithm) != settled.end();
    }
    void unsettle(const void* algorithm) {
      if (algorithm && !settled.empty()) std::erase(settled, algorithm);
    }

    btManifoldArray manifolds;         // kept for its memory
    std::vector<const void*> settled;  // algorithms of pairs whose contacts came out the same
  };

  // Before each step Bullet works out the velocity of every kinematic body
  // from where it was to where it is now. For a body that stood still over
  // the last step as well, that gives what it gave then: its velocity and its
  // last place are left as they are (the people waiting at the stations).
  struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void saveKinematicState(btScalar timeStep) override {
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
        if (!rigid || rigid->getActivationState() == ISLAND_SLEEPING) continue;
        if (!rigid->isKinematicObject()) continue;
        const auto* body = static_cast<const Body*>(rigid->getUserPointer());
        if (body && !body->placedSinceStep && body->stoodStillLastStep) continue;
        rigid->saveKinematicState(timeStep);
      }
    }
  };

  Bullet() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    // More contact points at once for shapes resting flat on each other.
    configuration.setPlaneConvexMultipointIterations(3, 3);
    world.setGravity(btVector3(0, -kGravity, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Sleeping and static bodies keep their bounds; moved ones are updated
    // where they are moved.
    world.setForceUpdateAllAabbs(false);
  }

  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world;
  PairFilter filter;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& joint : joints_) {
    if (joint) bullet_->world.removeConstraint(joint->constraint.get());
  }
  joints_.clear();
  for (auto& body : bodies_) {
    if (body && body->inWorld) bullet_->world.removeRigidBody(body->rigid.get());
  }
  bodies_.clear();
}

// ---------------------------------------------------------------- bodies

BodyId PhysicsWorld::add(const BodySetup& setup) {
  uint32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
    generations_.push_back(0);
  }
  auto body = std::make_unique<Body>();
  body->setup = setup;
  body->id = {slot, generations_[slot]};
  body->serial = nextSerial_++;
  body->shape = makeShape(setup.shape);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->shape.get());
  body->rigid = std::make_unique<btRigidBody>(info);
  body->rigid->setUserPointer(body.get());
  body->rigid->setFlags(body->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->rigid->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  body->rigid->setWorldTransform(body->shapeTransform(setup.pose));
  body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
  body->previousPose = setup.pose;
  applyMotion(*body);
  insert(*body);
  const BodyId id = body->id;
  bodies_[slot] = std::move(body);
  return id;
}

void PhysicsWorld::remove(BodyId id) {
  Body* body = find(id);
  if (!body) return;
  for (auto& joint : joints_) {
    if (joint && (joint->a == id || joint->b == id)) removeJoint(joint->id);
  }
  extract(*body);
  const uint64_t serial = body->serial;
  std::erase_if(touching_,
                [serial](const Touch& t) { return t.first == serial || t.second == serial; });
  bodies_[id.slot].reset();
  ++generations_[id.slot];
  freeSlots_.push_back(id.slot);
}

bool PhysicsWorld::contains(BodyId id) const {
  return find(id) != nullptr;
}

size_t PhysicsWorld::bodyCount() const {
  return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(),
                                           [](const auto& body) { return body != nullptr; }));
}

PhysicsWorld::Body* PhysicsWorld::find(BodyId id) const {
  if (id.slot >= bodies_.size()) return nullptr;
  Body* body = bodies_[id.slot].get();
  return body && body->id == id ? body : nullptr;
}

void PhysicsWorld::insert(Body& body) {
  if (body.inWorld) return;
  const bool waits = body.setup.layer == CollisionLayer::WreckScenery && wreckSceneryMeeters_ == 0;
  if (waits) return;
  bullet_->world.addRigidBody(body.rigid.get(), btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
  body.inWorld = true;
  applyGravity(body);
  if (seeksWreckScenery(body) && ++wreckSceneryMeeters_ == 1) admitWreckScenery();
}

void PhysicsWorld::extract(Body& body) {
  if (!body.inWorld) return;
  bullet_->world.removeRigidBody(body.rigid.get());
  body.inWorld = false;
  if (seeksWreckScenery(body)) --wreckSceneryMeeters_;
}

bool PhysicsWorld::seeksWreckScenery(const Body& body) const {
  return body.setup.layer == CollisionLayer::Wreck || body.setup.layer == CollisionLayer::Debris;
}

// The first wreck or debris brings in the scenery that waited for it, in the
// order it was made; it stays in from then on.
void PhysicsWorld::admitWreckScenery() {
  for (auto& body : bodies_) {
    if (body && !body->inWorld && body->setup.layer == CollisionLayer::WreckScenery) {
      insert(*body);
    }
  }
}

// Bullet settles a body's broadphase pairs when it joins the world, so
// anything that changes which pairs it may form takes it out and back in.
void PhysicsWorld::refreshInWorld(Body& body) {
  extract(body);
  applyMotion(body);
  insert(body);
}

void PhysicsWorld::applyShape(Body& body) {
  body.placedSinceStep = true;
  const btTransform placed = body.shapeTransform(body.poseOf(body.rigid->getWorldTransform()));
  body.shape = makeShape(body.setup.shape);
  body.rigid->setCollisionShape(body.shape.get());
  body.rigid->setWorldTransform(placed);
  body.rigid->setInterpolationWorldTransform(placed);
}

void PhysicsWorld::applyMotion(Body& body) {
  body.placedSinceStep = true;  // its velocities start afresh
  btRigidBody& rigid = *body.rigid;
  const BodyMotion motion = body.effectiveMotion();
  if (motion == BodyMotion::Dynamic) {
    btVector3 inertia(0, 0, 0);
    body.shape->calculateLocalInertia(body.mass(), inertia);
    rigid.setMassProps(body.mass(), inertia);
  } else {
    rigid.setMassProps(0, btVector3(0, 0, 0));
  }
  int flags = rigid.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (motion == BodyMotion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (motion == BodyMotion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (body.setup.isTrigger || body.isShapeless())
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rigid.setCollisionFlags(flags);
  rigid.updateInertiaTensor();
  rigid.setLinearFactor(toBt(body.setup.linearFactor));
  rigid.setAngularFactor(toBt(body.setup.angularFactor));
  rigid.setDamping(body.setup.linearDamping, body.setup.angularDamping);
  rigid.setFriction(body.setup.friction);
  rigid.setRestitution(body.setup.restitution);
  rigid.setSpinningFriction(kSpinningFriction);
  rigid.setRollingFriction(kRollingFriction);
  applyContinuousCollision(body);
  if (motion == BodyMotion::Dynamic) {
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
  } else {
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.forceActivationState(motion == BodyMotion::Kinematic ? DISABLE_DEACTIVATION
                                                               : ISLAND_SLEEPING);
  }
}

// Debris is small and thrown fast: swept, so that a thin panel can't pass
// through the ground between two steps.
void PhysicsWorld::applyContinuousCollision(Body& body) {
  const bool swept = body.setup.layer == CollisionLayer::Debris &&
                     body.effectiveMotion() == BodyMotion::Dynamic && !body.isShapeless();
  const float thinnest =
      body.setup.shape.kind == ShapeKind::Box
          ? std::min({body.setup.shape.halfExtents.x, body.setup.shape.halfExtents.y,
                      body.setup.shape.halfExtents.z})
          : body.setup.shape.radius;
  body.rigid->setCcdMotionThreshold(swept ? thinnest : 0.0f);
  body.rigid->setCcdSweptSphereRadius(swept ? thinnest * 0.8f : 0.0f);
}

void PhysicsWorld::applyGravity(Body& body) {
  const bool falls = body.setup.useGravity && body.effectiveMotion() == BodyMotion::Dynamic;
  body.rigid->setGravity(falls ? btVector3(0, -kGravity, 0) : btVector3(0, 0, 0));
}

BodyMotion PhysicsWorld::motion(BodyId id) const {
  const Body* body = find(id);
  return body ? body->effectiveMotion() : BodyMotion::Static;
}

void PhysicsWorld::setMotion(BodyId id, BodyMotion motion) {
  Body* body = find(id);
  if (!body || body->setup.motion == motion) return;
  body->setup.motion = motion;
  refreshInWorld(*body);
}

void PhysicsWorld::setShape(BodyId id, const ShapeSetup& shape) {
  Body* body = find(id);
  if (!body || body->setup.shape == shape) return;
  extract(*body);
  body->setup.shape = shape;
  applyShape(*body);
  applyMotion(*body);
  insert(*body);
}

void PhysicsWorld::setTrigger(BodyId id, bool isTrigger) {
  Body* body = find(id);
  if (!body || body->setup.isTrigger == isTrigger) return;
  body->setup.isTrigger = isTrigger;
  refreshInWorld(*body);
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  Body* body = find(id);
  if (!body || body->setup.mass == mass) return;
  body->setup.mass = mass;
  applyMotion(*body);
  applyGravity(*body);
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
  Body* body = find(id);
  if (!body || body->setup.useGravity == useGravity) return;
  body->setup.useGravity = useGravity;
  applyGravity(*body);
  if (body->effectiveMotion() == BodyMotion::Dynamic) body->rigid->activate(true);
}

void PhysicsWorld::setFactors(BodyId id, const glm::vec3& linear, const glm::vec3& angular) {
  Body* body = find(id);
  if (!body) return;
  body->setup.linearFactor = linear;
  body->setup.angularFactor = angular;
  body->rigid->setLinearFactor(toBt(linear));
  body->rigid->setAngularFactor(toBt(angular));
}

void PhysicsWorld::setDamping(BodyId id, float linear, float angular) {
  Body* body = find(id);
  if (!body) return;
  body->setup.linearDamping = linear;
  body->setup.angularDamping = angular;
  body->rigid->setDamping(linear, angular);
}

void PhysicsWorld::setGroups(BodyId id, uint64_t rigidGroup, uint64_t assembly) {
  Body* body = find(id);
  if (!body || (body->setup.rigidGroup == rigidGroup && body->setup.assembly == assembly)) return;
  body->setup.rigidGroup = rigidGroup;
  body->setup.assembly = assembly;
  refreshInWorld(*body);
}

void PhysicsWorld::setLayer(BodyId id, CollisionLayer layer) {
  Body* body = find(id);
  if (!body || body->setup.layer == layer) return;
  // Out of Bullet and back in, for its broadphase pairs to be sorted anew.
  extract(*body);
  body->setup.layer = layer;
  applyContinuousCollision(*body);
  insert(*body);
}

CollisionLayer PhysicsWorld::layer(BodyId id) const {
  const Body* body = find(id);
  return body ? body->setup.layer : CollisionLayer::Everyday;
}

// ---------------------------------------------------------------- poses and motion

void PhysicsWorld::moveTo(BodyId id, const Pose& pose) {
  Body* body = find(id);
  if (!body) return;
  body->placedSinceStep = true;
  const btTransform placed = body->shapeTransform(pose);
  if (body->effectiveMotion() == BodyMotion::Dynamic) {
    body->rigid->setCenterOfMassTransform(placed);
    body->rigid->activate(true);
  } else {
    body->rigid->setWorldTransform(placed);
  }
  if (body->inWorld) bullet_->world.updateSingleAabb(body->rigid.get());
}

void PhysicsWorld::teleport(BodyId id, const Pose& pose) {
  Body* body = find(id);
  if (!body) return;
  moveTo(id, pose);
  body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
  body->previousPose = pose;
  if (body->effectiveMotion() != BodyMotion::Dynamic) {
    body->rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
}

Pose PhysicsWorld::pose(BodyId id) const {
  const Body* body = find(id);
  return body ? body->poseOf(body->rigid->getWorldTransform()) : Pose{};
}

Pose PhysicsWorld::interpolatedPose(BodyId id, float alpha) const {
  const Body* body = find(id);
  if (!body) return {};
  const Pose now = body->poseOf(body->rigid->getWorldTransform());
  if (!body->interpolate) return now;
  const float t = std::clamp(alpha, 0.0f, 1.0f);
  return {glm::mix(body->previousPose.position, now.position, t),
          glm::slerp(body->previousPose.rotation, now.rotation, t)};
}

void PhysicsWorld::setInterpolation(BodyId id, bool interpolate) {
  if (Body* body = find(id)) body->interpolate = interpolate;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  const Body* body = find(id);
  return body ? toGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& velocity) {
  Body* body = find(id);
  if (!body || body->effectiveMotion() != BodyMotion::Dynamic) return;
  body->rigid->setLinearVelocity(toBt(velocity));
  body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const Body* body = find(id);
  return body ? toGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& velocity) {
  Body* body = find(id);
  if (!body || body->effectiveMotion() != BodyMotion::Dynamic) return;
  body->rigid->setAngularVelocity(toBt(velocity));
  body->rigid->activate(true);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
  const Body* body = find(id);
  return body && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::addForce(BodyId id, const glm::vec3& force, ForceMode mode) {
  Body* body = find(id);
  if (!body || body->effectiveMotion() != BodyMotion::Dynamic) return;
  btRigidBody& rigid = *body->rigid;
  switch (mode) {
    case ForceMode::Force:
      rigid.applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      rigid.applyCentralForce(toBt(force * body->mass()));
      break;
    case ForceMode::Impulse:
      rigid.applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      rigid.applyCentralImpulse(toBt(force * body->mass()));
      break;
  }
  rigid.activate(true);
}

void PhysicsWorld::addExplosionForce(BodyId id, float force, const glm::vec3& centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
  const Body* body = find(id);
  if (!body || body->effectiveMotion() != BodyMotion::Dynamic) return;
  const glm::vec3 position = toGlm(body->rigid->getCenterOfMassPosition());
  const float distance = glm::length(position - centre);
  if (radius > 0.0f && distance > radius) return;
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  glm::vec3 direction = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(direction);
  direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
  addForce(id, direction * (force * falloff), mode);
}

// ---------------------------------------------------------------- joints

JointId PhysicsWorld::addBallJoint(BodyId a, BodyId b, const glm::vec3& worldPivot,
                                   float breakForce) {
  Body* first = find(a);
  Body* second = find(b);
  if (!first || !second || first == second) return {};
  uint32_t slot = 0;
  if (!freeJointSlots_.empty()) {
    slot = freeJointSlots_.back();
    freeJointSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(joints_.size());
    joints_.emplace_back();
    jointGenerations_.push_back(0);
  }
  auto joint = std::make_unique<Joint>();
  joint->id = {slot, jointGenerations_[slot]};
  joint->a = a;
  joint->b = b;
  const btVector3 pivot = toBt(worldPivot);
  joint->constraint = std::make_unique<btPoint2PointConstraint>(
      *first->rigid, *second->rigid, first->rigid->getWorldTransform().inverse() * pivot,
      second->rigid->getWorldTransform().inverse() * pivot);
  bullet_->world.addConstraint(joint->constraint.get(), true);
  first->rigid->activate(true);
  second->rigid->activate(true);
  const JointId id = joint->id;
  joints_[slot] = std::move(joint);
  setJointBreakForce(id, breakForce);
  return id;
}

void PhysicsWorld::setJointBreakForce(JointId id, float breakForce) {
  Joint* joint = find(id);
  if (!joint) return;
  // The solver works in impulses: what the joint may take in one step.
  const float threshold = std::isfinite(breakForce)
                              ? std::max(breakForce, 0.0f) * static_cast<float>(kStepSeconds)
                              : std::numeric_limits<float>::infinity();
  joint->constraint->setBreakingImpulseThreshold(threshold);
}

PhysicsWorld::Joint* PhysicsWorld::find(JointId id) const {
  if (id.slot >= joints_.size()) return nullptr;
  Joint* joint = joints_[id.slot].get();
  return joint && joint->id == id ? joint : nullptr;
}

void PhysicsWorld::removeJoint(JointId id) {
  Joint* joint = find(id);
  if (!joint) return;
  bullet_->world.removeConstraint(joint->constraint.get());
  for (BodyId end : {joint->a, joint->b}) {
    if (Body* body = find(end)) body->rigid->activate(true);
  }
  joints_[id.slot].reset();
  ++jointGenerations_[id.slot];
  freeJointSlots_.push_back(id.slot);
}

bool PhysicsWorld::containsJoint(JointId id) const {
  return find(id) != nullptr;
}

bool PhysicsWorld::isJointBroken(JointId id) const {
  const Joint* joint = find(id);
  return joint && !joint->constraint->isEnabled();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::step() {
  for (auto& body : bodies_) {
    if (body && body->interpolate)
      body->previousPose = body->poseOf(body->rigid->getWorldTransform());
  }
  bullet_->world.stepSimulation(static_cast<btScalar>(kStepSeconds), 0);
  for (auto& body : bodies_) {
    if (!body) continue;
    body->stoodStillLastStep = !body->placedSinceStep;
    body->placedSinceStep = false;
  }
  ++stepCount_;
  collectTouches();
}

void PhysicsWorld::collectTouches() {
  scratch_.clear();
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int contacts = manifold->getNumContacts();
    if (contacts == 0) continue;
    const auto* a = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
    const auto* b = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
    if (!a || !b || a->isSilent() || b->isSilent()) continue;
    if (a->serial > b->serial) std::swap(a, b);
    Touch touch{a->serial, b->serial, a->id, b->id, a->setup.isTrigger || b->setup.isTrigger};
    float closest = std::numeric_limits<float>::max();
    for (int c = 0; c < contacts; ++c) {
      closest = std::min(closest, manifold->getContactPoint(c).getDistance());
    }
    const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), touch);
    if (closest <= kEnterDistance || wasTouching) scratch_.push_back(touch);
  }
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                             [](const Touch& x, const Touch& y) {
                               return x.first == y.first && x.second == y.second;
                             }),
                 scratch_.end());

  triggersEntered_.clear();
  collisionsEntered_.clear();
  entered_.clear();
  std::set_difference(scratch_.begin(), scratch_.end(), touching_.begin(), touching_.end(),
                      std::back_inserter(entered_));
  for (const Touch& touch : entered_) {
    auto& list = touch.trigger ? triggersEntered_ : collisionsEntered_;
    list.push_back({touch.firstId, touch.secondId});
  }
  touching_.swap(scratch_);
}

}  // namespace cc
