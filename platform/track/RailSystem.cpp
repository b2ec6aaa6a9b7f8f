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

// The coupling joint on the cart's object that ties it to another car's
// body, and that body.
std::pair<ConfigurableJoint*, const Rigidbody*> couplingOf(const RailCart& cart) {
  for (ConfigurableJoint* joint : cart.gameObject().getComponents<ConfigurableJoint>()) {
    if (!joint->isActiveAndEnabled()) continue;
    const Rigidbody* other = joint->connectedBody.get();
    if (other && &other->gameObject() != &cart.gameObject()) return {joint, other};
  }
  return {nullptr, nullptr};
}

}  // namespace

RailSystem::RailSystem(World& world) : Subsystem(world) {
  world.system<PhysicsSystem>().setStepHook(this);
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

// Leads are the cars coupled to no car on the rails; each train takes, car by
// car, the first car coupled behind its last one. A car left over (coupled in
// a ring, or behind a car that already has one) leads a train of its own.
void RailSystem::formTrains() {
  std::vector<RailCart*> carts;
  std::vector<Rigidbody*> bodies;
  for (const auto& member : carts_) {
    RailCart* cart = member.ref.get();
    if (!cart || !cart->isActiveAndEnabled()) continue;
    carts.push_back(cart);
    bodies.push_back(cart->body());
  }
  std::vector<int> front(carts.size(), -1);
  std::vector<ConfigurableJoint*> couplings(carts.size(), nullptr);
  for (size_t i = 0; i < carts.size(); ++i) {
    const auto [joint, ahead] = couplingOf(*carts[i]);
    if (!joint) continue;
    const auto found = std::find(bodies.begin(), bodies.end(), ahead);
    if (found != bodies.end() && found != bodies.begin() + static_cast<std::ptrdiff_t>(i)) {
      front[i] = static_cast<int>(found - bodies.begin());
      couplings[i] = joint;
    }
  }
  std::vector<bool> taken(carts.size(), false);
  trains_.clear();
  const auto formFrom = [&](size_t lead) {
    std::vector<Car> train;
    taken[lead] = true;
    train.push_back({carts[lead], bodies[lead], nullptr, 0.0});
    for (size_t tail = lead;;) {
      size_t next = carts.size();
      for (size_t j = 0; j < carts.size(); ++j) {
        if (!taken[j] && front[j] == static_cast<int>(tail)) {
          next = j;
          break;
        }
      }
      if (next == carts.size()) break;
      taken[next] = true;
      const double offset = train.back().offset + std::max(carts[next]->spacing, 0.0f);
      train.push_back({carts[next], bodies[next], couplings[next], offset});
      tail = next;
    }
    trains_.push_back(std::move(train));
  };
  for (size_t i = 0; i < carts.size(); ++i) {
    if (front[i] < 0) formFrom(i);
  }
  for (size_t i = 0; i < carts.size(); ++i) {
    if (!taken[i]) formFrom(i);
  }
}

// Puts the train on the track if it isn't yet, or where a car was put; false
// when it has nowhere to stand.
bool RailSystem::placeTrain(std::vector<Car>& train) {
  RailCart& lead = *train.front().cart;
  bool put = false;
  for (const Car& car : train) {
    if (!car.cart->pending_ || put) continue;
    if (TrackPiece* piece = car.cart->pending_->piece.get()) {
      lead.path_.reset(*piece, 0.0);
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
    lead.path_.reset(*lead.piece_.get(), 0.0);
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
  std::vector<CarLoad> loads;
  TrainStep step = runSpeedLaw(train, held, seconds, loads);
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

// The speed law from where the cars stand; a held train doesn't move. Fills
// in the masses and forces the couplings need.
TrainStep RailSystem::runSpeedLaw(const std::vector<Car>& train, bool held, double seconds,
                                  std::vector<CarLoad>& loads) {
  std::vector<CarOnTrack> cars;
  cars.reserve(train.size());
  for (const Car& car : train) {
    const TrackPath::Spot spot = spotOf(train, car);
    CarOnTrack state;
    state.mass = car.body ? car.body->mass : 1.0f;
    if (spot.piece) {
      state.slope = spot.piece->geometry().slopeAt(spot.distance);
      state.acceleration = spot.piece->acceleration();
      state.brake = spot.piece->brake();
    }
    cars.push_back(state);
  }
  TrainStep step;
  if (held) {
    step.forces.assign(train.size(), 0.0f);
  } else {
    step = stepTrain(speedAfterWrites(train), cars, static_cast<float>(seconds));
  }
  loads.assign(train.size(), CarLoad{});
  for (size_t i = 0; i < train.size(); ++i) {
    loads[i].mass = cars[i].mass;
    loads[i].force = step.forces[i];
  }
  return step;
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
      const TrackGeometry& geometry = spot.piece->geometry();
      const TrackPose pose = geometry.poseAt(spot.distance);
      cart.transform().setPosition(pose.position);
      cart.transform().setRotation(pose.rotation());
      cart.piece_ = spot.piece;
      cart.distance_ = spot.distance;
      cart.forward_ = pose.forward;
      loads[i].curvature = geometry.curvatureAt(spot.distance);
      loads[i].right = pose.right;
    } else if (!cart.reportedUnplaced_) {
      cart.reportMissing("track piece under it (destroyed)");
      cart.reportedUnplaced_ = true;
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
  std::vector<float> levers;
  levers.reserve(train.size() - 1);
  for (size_t i = 1; i < train.size(); ++i) levers.push_back(0.5f * train[i].cart->spacing);
  const std::vector<CouplingLoad> couplings = couplingLoads(loads, speed, acceleration, levers);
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
