// What breaks off a wrecked car: the same pieces in the same places every
// time, thrown with the car, landing on the ground, and cleared away later.
#include "level/WreckDebris.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Ground.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

constexpr double kStep = Time::kFixedDeltaTime;
const glm::vec3 kCarVelocity{0.0f, 2.0f, 20.0f};

// A car flying along +z above the ground, about to be wrecked.
class Wreck : public test::WorldHarness {
 public:
  Wreck() {
    makeWorld();
    world().createObject("Ground").addComponent<Ground>();
    GameObject& car = world().createObject("Cart1");
    car.transform().setPosition({0.0f, 4.0f, 0.0f});
    auto* body = car.addComponent<Rigidbody>();
    body->mass = 100.0f;
    body->velocity = kCarVelocity;
    car.addComponent<BoxCollider>()->size = {1.7f, 1.0f, 3.2f};
    debris = car.addComponent<WreckDebris>();
    frames(1, kStep);
  }

  std::vector<GameObject*> pieces() const {
    std::vector<GameObject*> found;
    for (int i = 1; i <= 8; ++i) {
      if (GameObject* piece = world().find("Cart1 debris " + std::to_string(i))) {
        found.push_back(piece);
      }
    }
    return found;
  }
  std::vector<glm::vec3> placesAfter(double seconds) {
    advance(seconds, kStep);
    std::vector<glm::vec3> places;
    for (const GameObject* piece : pieces()) places.push_back(piece->transform().position());
    return places;
  }

  WreckDebris* debris = nullptr;
};

TEST(WreckDebris, TheSamePiecesFlyTheSameWayEveryTime) {
  Wreck first;
  first.debris->breakOff();
  Wreck second;
  second.debris->breakOff();
  const std::vector<glm::vec3> firstPlaces = first.placesAfter(1.5);
  const std::vector<glm::vec3> secondPlaces = second.placesAfter(1.5);
  ASSERT_GE(firstPlaces.size(), 4u);
  ASSERT_LE(firstPlaces.size(), 8u);
  ASSERT_EQ(firstPlaces.size(), secondPlaces.size());
  for (size_t i = 0; i < firstPlaces.size(); ++i) {
    EXPECT_EQ(firstPlaces[i], secondPlaces[i]) << "piece " << i + 1;
  }
}

TEST(WreckDebris, PiecesFlyOnWithTheCarAndComeToRestOnTheGround) {
  Wreck wreck;
  wreck.debris->breakOff();
  const int count = wreck.debris->pieceCount();
  const std::vector<glm::vec3> places = wreck.placesAfter(4.0);
  ASSERT_EQ(static_cast<int>(places.size()), count);
  for (const glm::vec3& place : places) {
    EXPECT_GT(place.z, 10.0f) << "carried on by the car's speed";
    // A box landing on an edge at speed may settle a few centimetres into
    // the ground, never half its 0.2 m thickness.
    EXPECT_GT(place.y, -0.1f) << "not through the ground";
    EXPECT_LT(place.y, 0.5f) << "down on the ground";
  }
  for (const GameObject* piece : wreck.pieces()) {
    const ShapeRenderer* look = piece->getComponent<ShapeRenderer>();
    ASSERT_NE(look, nullptr) << piece->name();
    EXPECT_FALSE(piece->getComponent<BoxCollider>() &&
                 piece->getComponent<BoxCollider>()->isTapTarget())
        << piece->name() << " is no tap target";
  }
}

TEST(WreckDebris, OnceOnlyAndClearedAwayAfterItsLifetime) {
  Wreck wreck;
  wreck.debris->breakOff();
  const int count = wreck.debris->pieceCount();
  wreck.debris->breakOff();
  EXPECT_EQ(wreck.debris->pieceCount(), count);
  wreck.advance(7.9, kStep);
  EXPECT_EQ(static_cast<int>(wreck.pieces().size()), count);
  wreck.advance(0.2, kStep);
  EXPECT_EQ(wreck.debris->pieceCount(), 0);
  EXPECT_TRUE(wreck.pieces().empty());
}

// The spread has a generator of its own: the game's random source gives what
// it would have given without the crash.
TEST(WreckDebris, LeavesTheGamesRandomSourceAlone) {
  Wreck untouched;
  Wreck wreck;
  wreck.debris->breakOff();
  wreck.advance(1.0, kStep);
  untouched.advance(1.0, kStep);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wreck.world().random().value(), untouched.world().random().value());
  }
}

}  // namespace
}  // namespace cc
