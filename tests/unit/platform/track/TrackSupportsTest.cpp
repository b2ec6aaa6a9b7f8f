// The columns under the track as the physics stands them: where they are
// (the placement the window draws), and that only wrecks and debris meet them.
#include "platform/track/TrackSupports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "platform/render/TrackRenderer.h"
#include "platform/track/RailLine.h"
#include "platform/track/SupportLayout.h"
#include "tests/support/CaseName.h"
#include "tests/unit/platform/track/RideFixture.h"

namespace cc {
namespace {

using ridetest::EntryWitness;
using ridetest::Ride;
using test::PrintTo;

constexpr float kTrackHeight = 6.0f;
// The first column of a straight from the origin, and where its top is: under
// the spine beam.
constexpr float kFirstColumn = 4.5f;
constexpr float kColumnTop = kTrackHeight - kSpineDepth - kSpineHalfWidth;
constexpr float kCarHalfHeight = 0.6f;  // Ride::cart's box

// Every line the witnesses wrote that holds `word`.
std::vector<std::string> linesWith(const Log& log, const std::string& word) {
  std::vector<std::string> found;
  for (const Log::Line& line : log.lines()) {
    if (line.text.find(word) != std::string::npos) found.push_back(line.text);
  }
  return found;
}

// A raised straight along +z with its supports.
class SupportedTrack : public Ride {
 public:
  SupportedTrack() {
    ground();
    TrackBuilder track(world(), {0.0f, kTrackHeight, 0.0f});
    piece = &track.straight("High", 36.0f);
    supports = world().createObject("Supports").addComponent<TrackSupports>();
  }

  // A car off the rails, let fall from above the first column.
  Rigidbody& dropCar(CollisionLayer layer) {
    RailCart& car = cart("Car", nullptr);
    car.setEnabled(false);
    car.transform().setPosition({0.0f, kTrackHeight + 3.0f, kFirstColumn});
    car.body()->layer = layer;
    return *car.body();
  }

  TrackPiece* piece = nullptr;
  TrackSupports* supports = nullptr;
};

struct DropCase {
  std::string name;
  CollisionLayer layer;
  float restsAt;  // height of the car's middle after it has come down
};

class DroppedOnASupport : public testing::TestWithParam<DropCase> {};

TEST_P(DroppedOnASupport, OnlyAWreckOrDebrisLandsOnTheColumn) {
  SupportedTrack ride;
  Rigidbody& car = ride.dropCar(GetParam().layer);
  ride.seconds(3.0);
  EXPECT_NEAR(car.transform().position().y, GetParam().restsAt, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, DroppedOnASupport,
    testing::Values(DropCase{"Wreck", CollisionLayer::Wreck, kColumnTop + kCarHalfHeight},
                    DropCase{"Debris", CollisionLayer::Debris, kColumnTop + kCarHalfHeight},
                    DropCase{"OnTheRailsBefore", CollisionLayer::Everyday, kCarHalfHeight}),
    test::CaseName());

TEST(TrackSupports, ACarOnTheRailsPassesOverTheColumnsAndOnceWreckedLandsOnOne) {
  SupportedTrack ride;
  RailCart& car = ride.cart("Car", ride.piece, kFirstColumn);
  car.gameObject().addComponent<EntryWitness>();
  ride.steps(5);
  const glm::vec3 onTheRails = car.transform().position();
  EXPECT_NEAR(onTheRails.y, kTrackHeight, 0.01f);

  // Wrecked where it stands, it drops onto the column below it.
  car.setEnabled(false);
  car.body()->layer = CollisionLayer::Wreck;
  ride.seconds(3.0);
  EXPECT_NEAR(car.transform().position().y, kColumnTop + kCarHalfHeight, 0.05f);
  EXPECT_NEAR(car.transform().position().z, kFirstColumn, 0.3f);
  // Hitting a support is the physics' business: nothing is told of it.
  EXPECT_TRUE(linesWith(ride.log(), "collision").empty());
}

// Volumes and bodies on the rails that stand right in a column never find it,
// even once a wreck has brought the columns into the physics.
TEST(TrackSupports, VolumesAndCarsOnTheRailsNeverMeetAColumn) {
  SupportedTrack ride;
  ride.dropCar(CollisionLayer::Wreck);
  const glm::vec3 size{1.0f, 0.5f, 1.0f};
  ride.volume("Volume", {0.0f, 1.5f, kFirstColumn}, size).addComponent<EntryWitness>();
  GameObject& held = ride.volume("Held", {0.0f, 3.5f, kFirstColumn}, size, false);
  auto* body = held.addComponent<Rigidbody>();
  body->isKinematic = true;
  held.addComponent<EntryWitness>();
  ride.seconds(1.0);
  EXPECT_TRUE(linesWith(ride.log(), "trigger").empty());
  EXPECT_TRUE(linesWith(ride.log(), "collision").empty());
}

// The braces of a tall column stop a wreck too, where they are drawn.
TEST(TrackSupports, ABraceOfATallColumnCatchesAWreck) {
  Ride ride;
  ride.ground();
  TrackBuilder track(ride.world(), {0.0f, 12.0f, 0.0f});
  track.straight("High", 9.0f);
  auto* supports = ride.world().createObject("Supports").addComponent<TrackSupports>();
  ride.steps(1);
  ASSERT_EQ(supports->barCount(), 3);
  // Halfway up the brace on the +x side.
  const SupportPlacement column{{0.0f, -0.05f, 4.5f}, {0.0f, 12.0f - 0.82f, 4.5f}, kSupportRadius};
  const SupportBar brace = barsOf(column)[2];
  const glm::vec3 middle = 0.5f * (brace.from + brace.to);
  // Sliding in from the side, weightless, straight at the brace and, behind
  // it, the column.
  GameObject& wreck = ride.world().createObject("Wreck");
  wreck.transform().setPosition(middle + glm::vec3(3.0f, 0.0f, 0.0f));
  auto* body = wreck.addComponent<Rigidbody>();
  body->layer = CollisionLayer::Wreck;
  body->useGravity = false;
  body->velocity = {-6.0f, 0.0f, 0.0f};
  wreck.addComponent<BoxCollider>()->size = glm::vec3(0.4f);
  ride.seconds(1.5);
  EXPECT_GT(wreck.transform().position().x, middle.x - 0.3f) << "stopped by the brace";
}

struct PlacementCase {
  std::string name;
  float trackHeight;
  bool supports;
  float spacing;
  int bars;  // a column each, and two braces on columns over 7 m
};

class SupportPlacements : public testing::TestWithParam<PlacementCase> {};

// The physics stands a column wherever the window draws one.
TEST_P(SupportPlacements, TheColumnsAreThoseTheWindowDraws) {
  const PlacementCase& c = GetParam();
  Ride ride;
  auto* environment = ride.world().createObject("Environment").addComponent<Environment>();
  environment->terrainHeight = -0.05f;
  TrackBuilder track(ride.world(), {0.0f, c.trackHeight, 0.0f});
  TrackPiece& piece = track.curve("Bend", 20.0f, 90.0f);
  auto* look = piece.gameObject().addComponent<TrackRenderer>();
  look->supports = c.supports;
  look->supportSpacing = c.spacing;
  auto* supports = ride.world().createObject("Supports").addComponent<TrackSupports>();
  ride.steps(1);

  const std::vector<SupportPlacement> drawn =
      placeSupports(sampleRails(piece.geometry(), kRailSampleStep), c.spacing, -0.05f);
  EXPECT_EQ(supports->barCount(), c.bars);
  if (c.supports) {
    size_t bars = 0;
    for (const SupportPlacement& support : drawn) bars += barsOf(support).size();
    EXPECT_EQ(supports->barCount(), static_cast<int>(bars));
  }
}

// A quarter circle of radius 20 is 31.4 m long.
INSTANTIATE_TEST_SUITE_P(Tracks, SupportPlacements,
                         testing::Values(PlacementCase{"Raised", 5.0f, true, 9.0f, 3},
                                         PlacementCase{"Closer", 5.0f, true, 4.0f, 8},
                                         PlacementCase{"HighAndBraced", 12.0f, true, 9.0f, 9},
                                         PlacementCase{"WithoutSupports", 5.0f, false, 9.0f, 0},
                                         PlacementCase{"OnTheGround", 0.8f, true, 9.0f, 0}),
                         test::CaseName());

TEST(TrackSupports, DisabledTheyAreTakenDownAndEnabledStoodUpAgain) {
  SupportedTrack ride;
  ride.steps(1);
  EXPECT_EQ(ride.supports->barCount(), 4);
  const size_t bodies = ride.world().system<PhysicsSystem>().bodyCount();
  ride.supports->setEnabled(false);
  EXPECT_EQ(ride.supports->barCount(), 0);
  EXPECT_EQ(ride.world().system<PhysicsSystem>().bodyCount(), bodies - 4);
  ride.supports->setEnabled(true);
  EXPECT_EQ(ride.supports->barCount(), 4);
  EXPECT_EQ(ride.world().system<PhysicsSystem>().bodyCount(), bodies);
}

}  // namespace
}  // namespace cc
