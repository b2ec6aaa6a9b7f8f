/*
 * Turns a loaded ride scene into arrays that refer to each other by index, with places along the
 * track given in metres from a piece's start. The order of the passes in build matters: pieces
 * come first because trains, switches and volumes are tied to them by index. Trains must be known
 * before the passages, which need the lead car's body, and before the crossings, which need the
 * other trains' courses. The two geometric passes first discard pairs whose axis-aligned boxes
 * don't meet, and only then compare track samples one by one.
 */
#include "app/headless/RideMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string_view>

#include "level/CartFreezer.h"
#include "level/CartPhysicChanger.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSwitch.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// Metres of clearance around another train's track, and the most of our
// track a crossing can take.
constexpr float kCrossingClearance = 3.0f;
// The same bound that locateCrossings gets from flooring the sine at 0.1: 3.0 / 0.1 = 30 metres
// for tracks that run side by side.
constexpr float kMaxCrossingHalfWidth = 30.0f;

// Offsets add up from the lead's centre, so the last car's offset already spans the train and only
// its rear half is missing. Offsets 0, 4, 8 with a half length of 1.6 give 9.6; an empty train
// gives the half length alone.
float lengthOfTrain(const std::vector<RideMap::Car>& train, float halfLength) {
  return (train.empty() ? 0.0f : train.back().offset) + halfLength;
}

// A box around a set of points.
struct Bounds {
  // Starts inside out, so the first point added sets both corners, and a box that got no point
  // overlaps nothing. The upper corner needs lowest(), because min() of a float is a tiny positive
  // number.
  glm::vec3 low{std::numeric_limits<float>::max()};
  glm::vec3 high{std::numeric_limits<float>::lowest()};
  void add(const glm::vec3& point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  void grow(float by) {
    low -= glm::vec3(by);
    high += glm::vec3(by);
  }
  bool overlaps(const Bounds& other) const {
    // Boxes that merely touch count as overlapping, so the coarse test doesn't drop a pair the
    // fine test would still accept.
    return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y &&
           other.low.y <= high.y && low.z <= other.high.z && other.low.z <= high.z;
  }
};

Bounds boundsOf(const TrackGeometry& geometry, float step) {
  Bounds bounds;
  const float length = geometry.length();
  // Running to length + step and clamping puts a sample on the very end. A length that is a
  // multiple of the step gets no double: 4 metres at step 2 gives 0, 2, 4. A piece of no length
  // still gives one point.
  for (float d = 0.0f; d < length + step; d += step) {
    bounds.add(geometry.poseAt(std::min(d, length)).position);
  }
  return bounds;
}

// An oriented box in the world: a trigger volume, or the car's body.
struct WorldBox {
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 half{0.5f};

  static WorldBox of(const BoxCollider& box) {
    const Transform& where = box.gameObject().transform();
    WorldBox result;
    result.rotation = where.rotation();
    const glm::vec3 scale = glm::abs(where.lossyScale());
    result.centre = where.position() + result.rotation * (box.center * scale);
    // The absolute scale keeps a mirrored object from turning the half extents negative, which
    // would make contains reject points that are inside.
    result.half = 0.5f * box.size * scale;
    return result;
  }
  // Whether a point, grown by `margin` on each half-extent, lies inside.
  bool contains(const glm::vec3& point, const glm::vec3& margin) const {
    // Undoing the rotation brings the point into the box's own axes, where the test is three
    // separate comparisons. The margin is therefore laid along the box's axes too.
    const glm::vec3 local = glm::inverse(rotation) * (point - centre);
    return std::fabs(local.x) <= half.x + margin.x && std::fabs(local.y) <= half.y + margin.y &&
           std::fabs(local.z) <= half.z + margin.z;
  }
  Bounds bounds(const glm::vec3& margin) const {
    Bounds result;
    const glm::vec3 grown = half + margin;
    for (int corner = 0; corner < 8; ++corner) {
      // The three low bits of the number pick the signs: corner 5, binary 101, is (+, -, +). All
      // eight are needed because after the rotation any of them can be the extreme one on a world
      // axis.
      const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
      result.add(centre + rotation * (sign * grown));
    }
    return result;
  }
};

// The lead car's body: where its centre rides above the rails and how far
// it reaches.
struct CarBody {
  float height = 0.75f;
  glm::vec3 half{0.85f, 0.5f, 1.6f};
};

// A car without a BoxCollider keeps the defaults of CarBody. Otherwise the collider's own numbers
// are used as they stand, without the object's scale.
CarBody bodyOf(const GameObject& car) {
  CarBody body;
  if (const auto* box = car.getComponent<BoxCollider>()) {
    body.height = box->center.y;
    body.half = 0.5f * box->size;
  }
  return body;
}

// Leaves height out, because locateCrossings limits the vertical gap separately.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

bool RideMap::build(World& world) {
  *this = RideMap();
  GameObject* lead = world.find(names::kLeadCar);
  // addTrains and locatePassages use the lead cart without checking for it again, so nothing may
  // run before this test.
  if (!lead || !lead->getComponent<RailCart>()) return false;
  addPieces(world);
  addTrains(world);
  addVolumes(world);
  addSwitches(world);
  locatePassages();
  locateCrossings();
  return !train_.empty();
}

int RideMap::indexOf(const TrackPiece* piece) const {
  const auto found = index_.find(piece);
  return found == index_.end() ? -1 : found->second;
}

void RideMap::addPieces(World& world) {
  const glm::vec3 gravity{0.0f, -PhysicsWorld::kGravity, 0.0f};
  for (TrackPiece* track : world.findObjectsOfType<TrackPiece>(true)) {
    Piece piece;
    piece.piece = track;
    piece.name = track->gameObject().name();
    const TrackGeometry& geometry = track->geometry();
    piece.length = geometry.length();
    // Sample i lies at min(i * kSampleStep, length), and a reader of across and gravityAcross has
    // to place it the same way. A piece of 5 metres has four samples, at 0, 2, 4 and 5, so the
    // last interval can be shorter than the others.
    for (float d = 0.0f; d < piece.length + kSampleStep; d += kSampleStep) {
      const float at = std::min(d, piece.length);
      const TrackPose pose = geometry.poseAt(at);
      // Both values keep their sign, positive towards the car's right, so that bend and lean can
      // be added or set against each other. The maxima below drop the sign.
      piece.across.push_back(glm::dot(geometry.curvatureAt(at), pose.right));
      piece.gravityAcross.push_back(glm::dot(gravity, pose.right));
      piece.sharpest = std::max(piece.sharpest, std::fabs(piece.across.back()));
      piece.steepestLean = std::max(piece.steepestLean, std::fabs(piece.gravityAcross.back()));
      piece.steepestFall = std::max(piece.steepestFall, -geometry.slopeAt(at));
    }
    // The size before the push is the index the piece is about to get, so this and the main track
    // test must stay ahead of push_back, which also moves the piece away.
    index_.emplace(track, static_cast<int>(pieces_.size()));
    // If several pieces bear the main track's name, the first one found is kept.
    if (piece.name == names::kMainTrack && mainTrack_ < 0)
      mainTrack_ = static_cast<int>(pieces_.size());
    pieces_.push_back(std::move(piece));
  }
}

// The player's train is "Cart1" and the cars coupled behind it; every other
// cart leads a train of its own or rides in one.
void RideMap::addTrains(World& world) {
  const std::vector<RailCart*> carts = world.findObjectsOfType<RailCart>(true);
  // Null when the cart has no joint, when the joint holds no body, or when that body isn't a cart.
  // In each of these cases the cart counts as the front of a train.
  const auto carInFront = [&](const RailCart& cart) -> RailCart* {
    const auto* coupling = cart.gameObject().getComponent<ConfigurableJoint>();
    const Rigidbody* front = coupling ? coupling->connectedBody.get() : nullptr;
    if (!front) return nullptr;
    return front->gameObject().getComponent<RailCart>();
  };
  const auto carsBehind = [&](RailCart& first) {
    std::vector<RailCart*> chain{&first};
    // The carts come in no useful order, so the scan starts over after each car found. With the
    // list C, A, B and the train A-B-C, the first scan from A finds B and the second finds C. The
    // check against the chain ends the search when couplings form a ring.
    for (bool grew = true; grew;) {
      grew = false;
      for (RailCart* cart : carts) {
        if (carInFront(*cart) == chain.back() &&
            std::find(chain.begin(), chain.end(), cart) == chain.end()) {
          chain.push_back(cart);
          grew = true;
          break;
        }
      }
    }
    return chain;
  };

  RailCart* lead = world.find(names::kLeadCar)->getComponent<RailCart>();
  const CarBody body = bodyOf(lead->gameObject());
  float offset = 0.0f;
  for (RailCart* cart : carsBehind(*lead)) {
    Car car;
    car.cart = cart;
    // Spacing is the distance to the car in front, so the lead's own is left out: three cars with
    // spacing 4 get the offsets 0, 4 and 8.
    if (cart != lead) offset += cart->spacing;
    car.offset = offset;
    const Rigidbody* rigid = cart->body();
    car.mass = rigid ? rigid->mass : 1.0f;
    // The coupling breaks on the cross force or on its torque at half the
    // spacing, whichever comes first.
    car.leverFactor = 1.0f / std::max(0.5f * cart->spacing, 1.0f);
    train_.push_back(car);
  }
  trainLength_ = lengthOfTrain(train_, body.half.z);
  carHalfLength_ = body.half.z;

  for (RailCart* cart : carts) {
    const bool ours = std::any_of(train_.begin(), train_.end(),
                                  [cart](const Car& car) { return car.cart.get() == cart; });
    // What remains is neither in the player's train nor coupled to a cart in front, so it leads a
    // train. The cars behind it are reached through carsBehind and get no entry of their own.
    if (ours || carInFront(*cart)) continue;
    OtherTrain other;
    other.lead = cart;
    other.name = cart->gameObject().name();
    const std::vector<RailCart*> chain = carsBehind(*cart);
    float behind = 0.0f;
    for (size_t i = 1; i < chain.size(); ++i) behind += chain[i]->spacing;
    other.halfLength = bodyOf(cart->gameObject()).half.z;
    other.length = behind + other.halfLength;
    // A cart that isn't on a piece yet is taken to begin on its start piece. If that is unknown
    // too, the course is empty, its length 0 and loop false, but the train is still listed.
    const TrackPiece* first = cart->currentPiece() ? cart->currentPiece() : cart->startPiece.get();
    other.course = courseFrom(indexOf(first));
    float along = 0.0f;
    for (int piece : other.course) {
      // Where each piece begins on the course: lengths 10, 20 and 5 give the offsets 0, 10 and 30
      // and a course length of 35. locateCrossings adds these to a place on the piece.
      other.offsets.push_back(along);
      along += pieces_[static_cast<size_t>(piece)].length;
    }
    other.courseLength = along;
    for (int piece : other.course) {
      other.topSpeed = std::max(
          other.topSpeed, pieces_[static_cast<size_t>(piece)].piece.get()->accelerationTargetSpeed);
    }
    // True only when the last piece links back to the first. A course that runs A, B, C and then
    // into B again also ends after C, but is no loop, as the train doesn't return to A.
    other.loop = !other.course.empty() &&
                 pieces_[static_cast<size_t>(other.course.back())].piece.get() &&
                 pieces_[static_cast<size_t>(other.course.back())].piece.get()->next() ==
                     pieces_[static_cast<size_t>(other.course.front())].piece.get();
    for (CartFreezer* freezer : world.findObjectsOfType<CartFreezer>(true)) {
      for (const Ref<RailCart>& held : freezer->cartsToFreeze) {
        if (held.get() == cart) other.freezer = freezer;
      }
    }
    others_.push_back(std::move(other));
  }

  // Brakes and stops per car, now that the cars' mass is known.
  const float mass = carMass();
  for (Piece& piece : pieces_) {
    const TrackPiece* track = piece.piece.get();
    const float fall = piece.steepestFall * PhysicsWorld::kGravity;
    // With a brake force of 1000, a mass of 100 and a fall that pulls at 2 m/s^2, braking is 10 -
    // 2 = 8; a push of 300 leaves 5 for stopping. Braking is held at 0.5 or more even where the
    // fall wins, while a stopping of 0 says that the piece can't hold a car.
    piece.braking = std::max(track->brakeForce / mass - fall, 0.5f);
    piece.stopping = std::max((track->brakeForce - track->accelerationForce) / mass - fall, 0.0f);
  }
}

void RideMap::addVolumes(World& world) {
  for (BoxCollider* box : world.findObjectsOfType<BoxCollider>()) {
    // Both conditions are needed: a solid collider with a trigger's name is passed over, and so is
    // a trigger with a name that isn't listed.
    if (!box->isTrigger) continue;
    const std::string& name = box->gameObject().name();
    if (std::find(triggers::kAll.begin(), triggers::kAll.end(), name) == triggers::kAll.end())
      continue;
    Volume volume;
    volume.object = &box->gameObject();
    volume.name = name;
    if (const auto* changer = box->gameObject().getComponent<CartPhysicChanger>()) {
      volume.breakTorque = static_cast<float>(changer->breakTorque);
    }
    volumes_.push_back(std::move(volume));
  }
}

void RideMap::addSwitches(World& world) {
  for (TrackSwitch* points : world.findObjectsOfType<TrackSwitch>(true)) {
    Switch entry;
    entry.points = points;
    entry.piece = indexOf(points->switchedPiece());
    for (const Ref<TrackPiece>& position : points->positions) {
      // A position that isn't on the map is kept as -1, so the entries stay in step with
      // points->positions.
      entry.positions.push_back(indexOf(position.get()));
    }
    if (entry.piece < 0) continue;
    pieces_[static_cast<size_t>(entry.piece)].trackSwitch = static_cast<int>(switches_.size());
    switches_.push_back(std::move(entry));
  }
}

// Where the lead car's body is inside each volume: the rails sampled every
// half metre, the car's centre above them, the volume grown by the car's
// half size (the physics notices the first touch).
void RideMap::locatePassages() {
  constexpr float kStep = 0.5f;
  const RailCart* lead = train_.front().cart.get();
  const CarBody body = bodyOf(lead->gameObject());
  std::vector<Bounds> pieceBounds;
  for (const Piece& piece : pieces_) {
    Bounds bounds = boundsOf(piece.piece.get()->geometry(), kSampleStep);
    // The car's centre is raised along the track's up vector, which can point anywhere on a banked
    // or inverted piece, so the box grows on all sides. The extra metre gives room for track that
    // bulges between the coarse samples.
    bounds.grow(body.height + 1.0f);
    pieceBounds.push_back(bounds);
  }
  for (size_t v = 0; v < volumes_.size(); ++v) {
    const auto* box = volumes_[v].object.get()->getComponent<BoxCollider>();
    const WorldBox volume = WorldBox::of(*box);
    const Bounds volumeBounds = volume.bounds(body.half);
    for (size_t p = 0; p < pieces_.size(); ++p) {
      if (!volumeBounds.overlaps(pieceBounds[p])) continue;
      const TrackGeometry& geometry = pieces_[p].piece.get()->geometry();
      const float length = pieces_[p].length;
      bool inside = false;
      Passage passage;
      passage.volume = static_cast<int>(v);
      for (float d = 0.0f; d < length + kStep; d += kStep) {
        const float at = std::min(d, length);
        const TrackPose pose = geometry.poseAt(at);
        const bool now = volume.contains(pose.position + pose.up * body.height, body.half);
        // Enter is fixed at the first sample inside, and leave moves along with each further one.
        // Samples inside at 3.0, 3.5 and 4.0 give 3.0 to 4.0; a single one gives a passage with
        // equal ends. Track that comes back into the volume gets a second passage.
        if (now && !inside) passage.enter = at;
        if (now) passage.leave = at;
        if (!now && inside) pieces_[p].passages.push_back(passage);
        inside = now;
      }
      // A volume that reaches past the end of the piece has had no sample outside to close the
      // passage.
      if (inside) pieces_[p].passages.push_back(passage);
    }
  }
  for (Piece& piece : pieces_) {
    // Passages were added volume by volume; afterwards they stand in the order the car meets them.
    // Those entered at the same sample stay in volume order.
    std::stable_sort(piece.passages.begin(), piece.passages.end(),
                     [](const Passage& a, const Passage& b) { return a.enter < b.enter; });
  }
}

// Where another train's course comes within a car's width of one of our
// pieces at the same height: the closest approach, and how long a stretch
// of each track the other's cars can touch, from the angle between them.
void RideMap::locateCrossings() {
  constexpr float kStep = 1.0f;
  constexpr float kSameHeight = 2.5f;
  struct Sampled {
    std::vector<TrackPose> poses;
    Bounds bounds;
  };
  const auto sample = [&](int piece) {
    Sampled result;
    const TrackGeometry& geometry = pieces_[static_cast<size_t>(piece)].piece.get()->geometry();
    const float length = geometry.length();
    for (float d = 0.0f; d < length + kStep; d += kStep) {
      result.poses.push_back(geometry.poseAt(std::min(d, length)));
      result.bounds.add(result.poses.back().position);
    }
    // A pair of points that counts is at most 3 metres apart on the level and 2.5 in height, so
    // boxes grown by the sum can't miss one.
    result.bounds.grow(kCrossingClearance + kSameHeight);
    return result;
  };
  std::vector<bool> theirs(pieces_.size(), false);
  for (const OtherTrain& other : others_) {
    for (int piece : other.course) theirs[static_cast<size_t>(piece)] = true;
  }
  std::vector<Sampled> ours(pieces_.size());
  for (size_t p = 0; p < pieces_.size(); ++p) {
    // Pieces on another train's course are not ours to cross, so they stay unsampled, and the loop
    // below has to test theirs before it looks at their poses.
    if (!theirs[p]) ours[p] = sample(static_cast<int>(p));
  }
  for (size_t o = 0; o < others_.size(); ++o) {
    const OtherTrain& other = others_[o];
    for (size_t c = 0; c < other.course.size(); ++c) {
      const Sampled track = sample(other.course[c]);
      for (size_t p = 0; p < pieces_.size(); ++p) {
        if (theirs[p] || !ours[p].bounds.overlaps(track.bounds)) continue;
        // Starting at the clearance means that only pairs closer than that are taken. Each pairing
        // of our piece with a piece of their course gives at most one crossing, at the closest
        // pair.
        float best = kCrossingClearance;
        size_t bestOurs = 0;
        size_t bestTheirs = 0;
        bool found = false;
        for (size_t i = 0; i < ours[p].poses.size(); ++i) {
          for (size_t j = 0; j < track.poses.size(); ++j) {
            const glm::vec3& a = ours[p].poses[i].position;
            const glm::vec3& b = track.poses[j].position;
            if (std::fabs(a.y - b.y) > kSameHeight) continue;
            const float apart = horizontalDistance(a, b);
            if (apart < best) {
              best = apart;
              bestOurs = i;
              bestTheirs = j;
              found = true;
            }
          }
        }
        if (!found) continue;
        const glm::vec3 ourWay = ours[p].poses[bestOurs].forward;
        const glm::vec3 theirWay = track.poses[bestTheirs].forward;
        // On level track this is the sine of the angle between the two ways, whichever direction
        // each train runs. At a right angle the half width is 3 metres, at 30 degrees 3 / 0.5 = 6,
        // and for parallel tracks the floor of 0.1 gives 30.
        const float sine = std::fabs(ourWay.x * theirWay.z - ourWay.z * theirWay.x);
        const float halfWidth =
            std::min(kCrossingClearance / std::max(sine, 0.1f), kMaxCrossingHalfWidth);
        Crossing crossing;
        crossing.other = static_cast<int>(o);
        // The last sample was clamped to the piece's end, so its index can point beyond it: on
        // 10.4 metres, sample 11 lies at 10.4.
        crossing.at = std::min(static_cast<float>(bestOurs) * kStep, pieces_[p].length);
        crossing.halfWidth = halfWidth;
        crossing.otherAt = other.offsets[c] + static_cast<float>(bestTheirs) * kStep;
        crossing.otherHalfWidth = halfWidth;
        pieces_[p].crossings.push_back(crossing);
      }
    }
  }
}

// The pieces a cart rolls over from `piece` on, by the raw links, each once.
std::vector<int> RideMap::courseFrom(int piece) const {
  std::vector<int> course;
  std::vector<bool> seen(pieces_.size(), false);
  // Ends at a link that leads nowhere on the map, or at a piece already visited; without the
  // second test a closed circuit would never end. A start of -1 gives an empty course.
  for (int at = piece; at >= 0 && !seen[static_cast<size_t>(at)];) {
    seen[static_cast<size_t>(at)] = true;
    course.push_back(at);
    const TrackPiece* track = pieces_[static_cast<size_t>(at)].piece.get();
    at = track ? indexOf(track->next()) : -1;
  }
  return course;
}

}  // namespace cc
