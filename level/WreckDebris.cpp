/*
 * Turns one call of breakOff into a handful of physics objects and later removes them. breakOff
 * seeds the generator from the object's name, picks a piece count and has throwPiece build each
 * piece from the kPieces table, reading the car's transform, velocity and shown colours at that
 * moment. The refs kept in pieces_ are the link to update, which watches the clock and hands them
 * to clearAway once lifetime has run out. brokenOff_ is never reset, so a car sheds its pieces a
 * single time.
 */
#include "level/WreckDebris.h"

#include <array>
#include <string>

#include "menus/CurrentCoasterCart.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"

namespace cc {

namespace {

constexpr int kFewestPieces = 4;
// Also the length of kPieces, which throwPiece indexes without a check, so a larger count needs
// more rows in the table.
constexpr int kMostPieces = 8;
// How hard the pieces fly apart from the car's own motion, m/s.
constexpr float kSideSpread = 3.0f;
constexpr float kLowestLift = 1.5f;
constexpr float kHighestLift = 5.0f;
constexpr float kMostSpin = 8.0f;  // radians/s
const glm::vec3 kCushionColor{0.2f, 0.2f, 0.24f};
const glm::vec3 kTyreColor{0.08f, 0.08f, 0.09f};
const glm::vec3 kFallbackBody{0.84f, 0.16f, 0.16f};
const glm::vec3 kFallbackTrim{0.94f, 0.94f, 0.94f};

// Decides a piece's colour, its drawn shape and its collider.
enum class Part { Panel, Trim, Wheel, Cushion };

struct PieceKind {
  Part part;
  glm::vec3 size;  // full extents, metres
  float mass;      // kg
};

// No piece is thinner than 0.2 m: the physics can't keep thinner boxes out
// of the ground when they land on an edge at speed.
// What comes off first: every wreck loses a panel, its trim, a wheel and a
// cushion; bigger ones lose more panels and trim.
constexpr std::array<PieceKind, kMostPieces> kPieces{{
    {Part::Panel, {0.7f, 0.45f, 0.2f}, 6.0f},
    {Part::Trim, {0.9f, 0.2f, 0.2f}, 2.0f},
    {Part::Wheel, {0.4f, 0.2f, 0.4f}, 4.0f},
    {Part::Cushion, {0.5f, 0.2f, 0.45f}, 2.0f},
    {Part::Panel, {0.5f, 0.4f, 0.2f}, 4.0f},
    {Part::Trim, {0.6f, 0.2f, 0.2f}, 1.5f},
    {Part::Panel, {0.4f, 0.3f, 0.2f}, 3.0f},
    {Part::Panel, {0.6f, 0.35f, 0.2f}, 5.0f},
}};

// Where on the car a piece comes from, in the car's frame: its tub.
constexpr glm::vec3 kTubHalf{0.8f, 0.45f, 1.5f};
// With kTubHalf.y of 0.45, pieces start between 0.35 and 1.25 m above the car's origin.
constexpr float kTubCentreHeight = 0.8f;

// The cast to unsigned char gives the same seed whether plain char is signed or not, and the
// unsigned multiplication may wrap.
uint64_t seedOf(const std::string& name) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash;
}

glm::vec3 colorOf(Part part, const glm::vec3& body, const glm::vec3& trim) {
  switch (part) {
    case Part::Panel:
      return body;
    case Part::Trim:
      return trim;
    case Part::Wheel:
      return kTyreColor;
    case Part::Cushion:
      return kCushionColor;
  }
  return body;
}

}  // namespace

void WreckDebris::describe(ClassBuilder<WreckDebris>& c) {
  c.field("lifetime", &WreckDebris::lifetime)
      .property("pieceCount", &WreckDebris::pieceCount)
      .op("breakOff", &WreckDebris::breakOff);
}

// Counts the refs that still point at an object, so the result is 0 before the break and again
// after clearAway.
int WreckDebris::pieceCount() const {
  int alive = 0;
  for (const Ref<GameObject>& piece : pieces_) {
    if (piece) ++alive;
  }
  return alive;
}

void WreckDebris::breakOff() {
  if (brokenOff_) return;
  brokenOff_ = true;
  brokeAt_ = world().time().time();
  // Seeding comes before the first draw. The count is drawn first, then each piece draws its
  // place, lift and spin in that order; adding or moving a draw changes every later value for the
  // same name.
  spread_.reseed(seedOf(gameObject().name()));
  const Rigidbody* car = gameObject().getComponent<Rigidbody>();
  const glm::vec3 carVelocity = car ? car->velocity : glm::vec3(0.0f);
  const Look colours = look();
  const int count = spread_.range(kFewestPieces, kMostPieces + 1);
  for (int i = 0; i < count; ++i) throwPiece(i, colours, carVelocity);
}

// The colours of the model the car shows, or the first car's.
WreckDebris::Look WreckDebris::look() const {
  Look colours{kFallbackBody, kFallbackTrim};
  const CurrentCoasterCart* models = gameObject().getComponent<CurrentCoasterCart>();
  if (!models) return colours;
  // The first active model decides. Each colour is looked up on its own, so a list too short for
  // that model leaves just that colour at its fallback.
  for (size_t i = 0; i < models->allCoasters.size(); ++i) {
    const GameObject* model = models->allCoasters[i].get();
    if (!model || !model->activeSelf()) continue;
    if (i < bodyColors.size()) colours.body = bodyColors[i];
    if (i < trimColors.size()) colours.trim = trimColors[i];
    break;
  }
  return colours;
}

void WreckDebris::throwPiece(int index, const Look& colours, const glm::vec3& carVelocity) {
  const PieceKind& kind = kPieces[static_cast<size_t>(index)];
  const Transform& car = transform();
  // Braces evaluate their items left to right, which keeps the order of the three draws fixed; the
  // same holds for the spin below.
  const glm::vec3 local{spread_.range(-kTubHalf.x, kTubHalf.x),
                        kTubCentreHeight + spread_.range(-kTubHalf.y, kTubHalf.y),
                        spread_.range(-kTubHalf.z, kTubHalf.z)};
  GameObject& piece =
      world().createObject(gameObject().name() + " debris " + std::to_string(index + 1));
  piece.transform().setPosition(car.transformPoint(local));
  piece.transform().setRotation(car.rotation());

  auto* look = piece.addComponent<ShapeRenderer>();
  look->setShape(kind.part == Part::Wheel ? PrimitiveShape::Cylinder : PrimitiveShape::Box);
  look->size = kind.size;
  look->color = colorOf(kind.part, colours.body, colours.trim);

  if (kind.part == Part::Wheel) {
    auto* shape = piece.addComponent<SphereCollider>();
    // The wheel is drawn as a cylinder but collides as a sphere of half its width: 0.4 m across
    // gives a radius of 0.2 m.
    shape->radius = kind.size.x * 0.5f;
    shape->tapTarget = false;
  } else {
    auto* shape = piece.addComponent<BoxCollider>();
    shape->size = kind.size;
    shape->tapTarget = false;
  }

  auto* body = piece.addComponent<Rigidbody>();
  body->mass = kind.mass;
  body->layer = CollisionLayer::Debris;
  body->angularDrag = 0.3f;
  // Off the side it came from, and up.
  const glm::vec3 outwards = car.rotation() * glm::vec3(local.x, 0.0f, local.z * 0.3f);
  body->velocity = carVelocity + outwards * kSideSpread +
                   glm::vec3(0.0f, spread_.range(kLowestLift, kHighestLift), 0.0f);
  body->angularVelocity = {spread_.range(-kMostSpin, kMostSpin),
                           spread_.range(-kMostSpin, kMostSpin),
                           spread_.range(-kMostSpin, kMostSpin)};
  pieces_.emplace_back(&piece);
}

void WreckDebris::update() {
  if (!brokenOff_ || pieces_.empty()) return;
  // Measured in world time: broken off at 12 s with a lifetime of 8, the pieces go in the first
  // update at 20 s or later.
  if (world().time().time() - brokeAt_ >= lifetime) clearAway();
}

// Pieces that are already gone are skipped. Emptying the list is what lets update return early
// from then on.
void WreckDebris::clearAway() {
  for (const Ref<GameObject>& piece : pieces_) {
    if (GameObject* alive = piece.get()) world().destroy(*alive);
  }
  pieces_.clear();
}

}  // namespace cc
