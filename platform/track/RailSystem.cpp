#include "platform/track/RailSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"

namespace cc {

namespace {

// How much track a train keeps behind its last car, for rolling back.
constexpr double kTrackKeptBehind = 50.0;

// Members stay in their objects' creation order, the order trains run in.
template <class T>
void addMember(std::vector<T>& list, auto& component) {
  for (const T& member : list) {
    if (member.key == &component) return;
  }
  const uint64_t order = component.gameObject().id();
  const auto at = std::upper_bound(list.begin(), list.end(), order,
                                   [](uint64_t value, const T& m) { return value < m.order; });
  list.insert(at, {&component, &component, order});
}

template <class T>
void removeMember(std::vector<T>& list, const auto& component) {
  std::erase_if(list, [&](const T& member) { return member.key == &component; });
}

}  // namespace

RailSystem::RailSystem(World& world) : Subsystem(world), physics_(world.system<PhysicsSystem>()) {
  physics_.setStepHook(this);
  pieceBefore_ = [this](const TrackPiece& piece) { return pieceBefore(piece); };
}

// The physics system goes first when the world closes (it is always made
// first), so there is nothing to unhook here.
RailSystem::~RailSystem() = default;

void RailSystem::enlist(RailCart& cart) {
  addMember(carts_, cart);
}
void RailSystem::dismiss(RailCart& cart) {
  removeMember(carts_, cart);
}
void RailSystem::enlist(TrackPiece& piece) {
  addMember(pieces_, piece);
}
void RailSystem::dismiss(TrackPiece& piece) {
  removeMember(pieces_, piece);
}
void RailSystem::enlist(TrackSwitch& trackSwitch) {
  addMember(switches_, trackSwitch);
}
void RailSystem::dismiss(TrackSwitch& trackSwitch) {
  removeMember(switches_, trackSwitch);
}

TrackPiece* RailSystem::pieceBefore(const TrackPiece& piece) const {
  for (const auto& member : pieces_) {
    TrackPiece* candidate = member.ref.get();
    if (candidate && candidate->next() == &piece) return candidate;
  }
  for (const auto& member : switches_) {
    const TrackSwitch* points = member.ref.get();
    if (!points) continue;
    for (const Ref<TrackPiece>& branch : points->positions) {
      if (branch.get() == &piece) return points->switchedPiece();
    }
  }
  return nullptr;
}

std::vector<std::vector<RailCart*>> RailSystem::trains() const {
  std::vector<std::vector<RailCart*>> result;
  for (const std::vector<Car>& train : trains_) {
    std::vector<RailCart*> cars;
    for (const Car& car : train) cars.push_back(car.cart);
    result.push_back(std::move(cars));
  }
  return result;
}

void RailSystem::beforePhysicsStep(double stepSeconds) {
  for (const auto& member : switches_) {
    if (TrackSwitch* points = member.ref.get()) points->applyDesiredPosition();
  }
  formTrains();
  for (std::vector<Car>& train : trains_) runTrain(train, stepSeconds);
  // Broken couplings go last, so every train moved with the couplings it had.
  std::vector<Ref<ConfigurableJoint>> broken;
  broken.swap(broken_);
  for (const Ref<ConfigurableJoint>& joint : broken) {
    if (ConfigurableJoint* alive = joint.get()) alive->breakApart();
  }
}

// The coupling joint on the cart's object that ties it to another car's
// body, and that body.
std::pair<ConfigurableJoint*, const Rigidbody*> RailSystem::couplingOf(RailCart& cart) const {
  const uint64_t changes = physics_.jointChanges();
  if (cart.jointsListedAt_ != changes) {
    cart.joints_.clear();
    for (ConfigurableJoint* joint : cart.gameObject().getComponents<ConfigurableJoint>()) {
      cart.joints_.emplace_back(joint);
    }
    cart.jointsListedAt_ = changes;
  }
  for (const Ref<ConfigurableJoint>& listed : cart.joints_) {
    ConfigurableJoint* joint = listed.get();
    if (!joint || !joint->isActiveAndEnabled()) continue;
    const Rigidbody* other = joint->connectedBody.get();
    if (other && &other->gameObject() != &cart.gameObject()) return {joint, other};
  }
  return {nullptr, nullptr};
}

// The enabled carts in creation order, their bodies, and which car each one
// is coupled behind.
void RailSystem::listCarts() {
  Scratch& s = scratch_;
  s.carts.clear();
  s.bodies.clear();
  for (const auto& member : carts_) {
    RailCart* cart = member.ref.get();
    if (!cart || !cart->isActiveAndEnabled()) continue;
    s.carts.push_back(cart);
    s.bodies.push_back(cart->body());
  }
  s.front.assign(s.carts.size(), -1);
  s.couplings.assign(s.carts.size(), nullptr);
  s.taken.assign(s.carts.size(), false);
  for (size_t i = 0; i < s.carts.size(); ++i) {
    const auto [joint, ahead] = couplingOf(*s.carts[i]);
    if (!joint) continue;
    const auto found = std::find(s.bodies.begin(), s.bodies.end(), ahead);
    if (found != s.bodies.end() && found != s.bodies.begin() + static_cast<std::ptrdiff_t>(i)) {
      s.front[i] = static_cast<int>(found - s.bodies.begin());
      s.couplings[i] = joint;
    }
  }
}

// A train led by car `lead`, taking car by car the first car coupled behind
// its last one.
std::vector<RailSystem::Car>& RailSystem::startTrain(size_t lead) {
  Scratch& s = scratch_;
  if (s.spareTrains.empty()) {
    trains_.emplace_back();
  } else {
    trains_.push_back(std::move(s.spareTrains.back()));
    s.spareTrains.pop_back();
  }
  std::vector<Car>& train = trains_.back();
  s.taken[lead] = true;
  train.push_back({s.carts[lead], s.bodies[lead], nullptr, 0.0});
  for (size_t tail = lead;;) {
    size_t next = s.carts.size();
    for (size_t j = 0; j < s.carts.size(); ++j) {
      if (!s.taken[j] && s.front[j] == static_cast<int>(tail)) {
        next = j;
        break;
      }
    }
    if (next == s.carts.size()) break;
    s.taken[next] = true;
    const double offset = train.back().offset + std::max(s.carts[next]->spacing, 0.0f);
    train.push_back({s.carts[next], s.bodies[next], s.couplings[next], offset});
    tail = next;
  }
  return train;
}

// Leads are the cars coupled to no car on the rails. A car left over
// (coupled in a ring, or behind a car that already has one) leads a train of
// its own.
void RailSystem::formTrains() {
  listCarts();
  for (std::vector<Car>& train : trains_) {
    train.clear();
    scratch_.spareTrains.push_back(std::move(train));
  }
  trains_.clear();
  for (size_t i = 0; i < scratch_.carts.size(); ++i) {
    if (scratch_.front[i] < 0) startTrain(i);
  }
  for (size_t i = 0; i < scratch_.carts.size(); ++i) {
    if (!scratch_.taken[i]) startTrain(i);
  }
}

// Puts the train on the track if it isn't yet, or where a car was put; false
// when it has nowhere to stand.
bool RailSystem::placeTrain(std::vector<Car>& train) {
  // A car enabled during the physics phase gets its start only after the
  // frame's steps; it takes its start place now, so that it rides from the
  // step after it was enabled, as it would if it had been enabled between
  // frames.
  for (const Car& car : train) {
    if (!car.cart->hasStarted()) car.cart->takeStartPlace();
  }
  RailCart& lead = *train.front().cart;
  bool put = false;
  for (const Car& car : train) {
    if (!car.cart->pending_ || put) continue;
    if (TrackPiece* piece = car.cart->pending_->piece.get()) {
      startPath(lead, *piece);
      lead.odometer_ = car.cart->pending_->distance + car.offset;
      put = true;
    }
  }
  if (put) {
    for (const Car& car : train) {
      car.cart->pending_.reset();
      if (car.body) car.body->markTeleported();
    }
    lead.placed_ = true;
  } else if (!lead.isLead_ && lead.piece_) {
    // A new lead (the cars in front were let go or uncoupled) carries on from
    // where it stands.
    startPath(lead, *lead.piece_.get());
    lead.odometer_ = lead.distance_;
    lead.metresPerSecond_ = toMetresPerSecond(lead.speed);
    lead.placed_ = true;
  }
  for (size_t i = 0; i < train.size(); ++i) train[i].cart->isLead_ = i == 0;
  if (lead.placed_ && !lead.path_.empty()) return true;
  if (!lead.reportedUnplaced_) {
    lead.reportMissing("startPiece (it stands on no track)");
    lead.reportedUnplaced_ = true;
  }
  return false;
}

void RailSystem::startPath(RailCart& lead, TrackPiece& piece) {
  lead.path_.reset(piece, 0.0);
  lead.pathId_ = ++pathsStarted_;
}

// Someone else set a car's velocity or speed since the last step: the train
// takes it up (along the track).
float RailSystem::speedAfterWrites(const std::vector<Car>& train) const {
  for (const Car& car : train) {
    if (car.body && car.body->velocity != car.cart->writtenVelocity_) {
      return glm::dot(car.body->velocity, car.cart->forward_);
    }
  }
  for (const Car& car : train) {
    if (car.cart->speed != car.cart->writtenSpeed_) return toMetresPerSecond(car.cart->speed);
  }
  return train.front().cart->metresPerSecond_;
}

void RailSystem::runTrain(std::vector<Car>& train, double seconds) {
  if (!placeTrain(train)) return;
  RailCart& lead = *train.front().cart;
  const bool held = std::any_of(train.begin(), train.end(),
                                [](const Car& car) { return car.body && car.body->isKinematic; });
  std::vector<CarLoad>& loads = scratch_.loads;
  TrainStep& step = scratch_.step;
  runSpeedLaw(train, held, seconds, step, loads);
  step.speed = advance(lead, step.speed, seconds);
  lead.metresPerSecond_ = step.speed;
  placeCars(train, step.speed, loads);
  loadCouplings(train, loads, step.speed, held ? 0.0f : step.acceleration);
  lead.path_.forgetBefore(lead.odometer_ - train.back().offset - kTrackKeptBehind);
}

TrackPath::Spot RailSystem::spotOf(const std::vector<Car>& train, const Car& car) {
  RailCart& lead = *train.front().cart;
  return lead.path_.locate(lead.odometer_ - car.offset, pieceBefore_);
}

// The piece under the car and the slope there. The train stands where the
// last step put it: what that step noted is taken while the car's place on
// its train's path and the piece's shape are the same.
const TrackPiece* RailSystem::pieceUnder(const std::vector<Car>& train, const Car& car,
                                         float& slope) {
  const RailCart& lead = *train.front().cart;
  const RailCart::SlopeNote& note = car.cart->slopeNote_;
  const TrackPiece* noted = car.cart->piece_.get();
  if (noted && note.path == lead.pathId_ && note.odometer == lead.odometer_ &&
      note.offset == car.offset) {
    noted->geometry();  // rebuilt first if the piece changed
    if (noted->geometryBuilds() == note.shape) {
      slope = note.slope;
      return noted;
    }
  }
  const TrackPath::Spot spot = spotOf(train, car);
  if (spot.piece) slope = spot.piece->geometry().slopeAt(spot.distance);
  return spot.piece;
}

// The speed law from where the cars stand; a held train doesn't move. Fills
// in the masses and forces the couplings need.
void RailSystem::runSpeedLaw(const std::vector<Car>& train, bool held, double seconds,
                             TrainStep& step, std::vector<CarLoad>& loads) {
  std::vector<CarOnTrack>& cars = scratch_.cars;
  cars.clear();
  for (const Car& car : train) {
    CarOnTrack state;
    state.mass = car.body ? car.body->mass : 1.0f;
    if (const TrackPiece* piece = pieceUnder(train, car, state.slope)) {
      state.acceleration = piece->acceleration();
      state.brake = piece->brake();
    }
    cars.push_back(state);
  }
  if (held) {
    step.speed = 0.0f;
    step.acceleration = 0.0f;
    step.forces.assign(train.size(), 0.0f);
  } else {
    stepTrain(speedAfterWrites(train), cars, static_cast<float>(seconds), step);
  }
  loads.assign(train.size(), CarLoad{});
  for (size_t i = 0; i < train.size(); ++i) {
    loads[i].mass = cars[i].mass;
    loads[i].force = step.forces[i];
  }
}

// Moves the lead along the track; where the track ends ahead or behind it,
// it stops there. Returns the speed it goes on with.
float RailSystem::advance(RailCart& lead, float speed, double seconds) {
  lead.odometer_ += static_cast<double>(speed) * seconds;
  const TrackPath::Spot ahead = lead.path_.locate(lead.odometer_, pieceBefore_);
  if (!ahead.piece) return speed;
  const float length = ahead.piece->railLength();
  if (ahead.distance > length && speed > 0.0f) {
    lead.odometer_ -= ahead.distance - length;
    return 0.0f;
  }
  if (ahead.distance < 0.0f && speed < 0.0f) {
    lead.odometer_ -= ahead.distance;
    return 0.0f;
  }
  return speed;
}

// Puts every car where its train says, with its body's velocity along the
// rails, and notes the curvature and cross axis the couplings need.
void RailSystem::placeCars(std::vector<Car>& train, float speed, std::vector<CarLoad>& loads) {
  for (size_t i = 0; i < train.size(); ++i) {
    const Car& car = train[i];
    RailCart& cart = *car.cart;
    const TrackPath::Spot spot = spotOf(train, car);
    if (spot.piece) {
      const TrackGeometry::Sample sample = spot.piece->geometry().sampleAt(spot.distance);
      const TrackPose& pose = sample.pose;
      cart.transform().setPosition(pose.position);
      cart.transform().setRotation(pose.rotation());
      if (cart.piece_.get() != spot.piece) cart.piece_ = spot.piece;
      cart.distance_ = spot.distance;
      cart.slopeNote_ = {};
      if (spot.inside) {
        // The slope is the forward axis's rise, just as slopeAt works it out.
        cart.slopeNote_ = {train.front().cart->pathId_, train.front().cart->odometer_, car.offset,
                           spot.piece->geometryBuilds(), pose.forward.y};
      }
      cart.forward_ = pose.forward;
      loads[i].curvature = sample.curvature;
      loads[i].right = pose.right;
    } else {
      cart.slopeNote_ = {};
      if (!cart.reportedUnplaced_) {
        cart.reportMissing("track piece under it (destroyed)");
        cart.reportedUnplaced_ = true;
      }
    }
    if (car.body) {
      car.body->setHeldByRails(true);
      car.body->velocity = speed * cart.forward_;
      car.body->angularVelocity = glm::vec3(0.0f);
      cart.writtenVelocity_ = car.body->velocity;
    }
    cart.speed = toKilometresPerHour(speed);
    cart.writtenSpeed_ = cart.speed;
    cart.front_ = {};
    cart.rear_ = {};
  }
}

// The load on each coupling; those over their joint's limits break after
// every train has moved.
void RailSystem::loadCouplings(std::vector<Car>& train, const std::vector<CarLoad>& loads,
                               float speed, float acceleration) {
  if (train.size() < 2) return;
  std::vector<float>& levers = scratch_.levers;
  levers.clear();
  for (size_t i = 1; i < train.size(); ++i) levers.push_back(0.5f * train[i].cart->spacing);
  std::vector<CouplingLoad>& couplings = scratch_.couplingLoads;
  couplingLoads(loads, speed, acceleration, levers, couplings);
  for (size_t i = 1; i < train.size(); ++i) {
    const CouplingLoad& load = couplings[i - 1];
    train[i].cart->front_ = load;
    train[i - 1].cart->rear_ = load;
    ConfigurableJoint* joint = train[i].coupling;
    if (!joint) continue;
    joint->reportLoad(load.force, load.torque);
    if (joint->exceedsLimits(load.force, load.torque)) broken_.push_back(joint);
  }
}

}  // namespace cc
