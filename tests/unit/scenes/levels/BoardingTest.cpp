// Boarding as the player sees it, on every level with passengers: each one
// waiting at the first station sits in the lead car when the train pulls
// out of the stop, and the people who stay behind on the platform are out
// for a stroll, not walking on the spot beside the train.

#include <glm/geometric.hpp>
#include <string>

#include "menus/CoasterSlection.h"
#include "platform/core/Animator.h"
#include "ride/BystanderStroll.h"
#include "ride/Characters.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/unit/scenes/levels/CarefulDriver.h"

namespace cc::leveltest {
namespace {

// The lead car's seats, in the car's own frame: a seated passenger is
// inside the car's body, at the seated height.
constexpr float kHalfCarWidth = 0.9f;
constexpr float kHalfCarLength = 1.8f;
constexpr float kSeatedHeightTolerance = 0.15f;
// Pulling out: the lead car rolls faster than this again (m/s).
constexpr float kPullingOut = 0.5f;

float leadSpeed(LevelWorld& run) {
  const Rigidbody* body = run.object(names::kLeadCar).getComponent<Rigidbody>();
  return body ? glm::length(body->velocity) : 0.0f;
}

class Boarding : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The car with seats: seated passengers stay in sight, so their places
    // can be read.
    CoasterSlection::currentCoaster = 2;
  }
  void TearDown() override { CoasterSlection::currentCoaster = 0; }
};

// Drives the careful line to the end of the first station stop and on until
// the train pulls out again.
bool rideOutOfTheFirstStop(LevelWorld& run, CarefulDriver& driver) {
  GameObject& hud = *run.gm().HUD.get();
  const double limit = run.now() + 200.0;
  auto stepUntil = [&](auto done) {
    while (!done()) {
      if (run.now() > limit || run.leftTheLevel()) return false;
      driver.step();
    }
    return true;
  };
  return stepUntil([&] { return !hud.activeSelf(); }) &&
         stepUntil([&] { return hud.activeSelf(); }) &&
         stepUntil([&] { return leadSpeed(run) > kPullingOut; });
}

TEST_P(Boarding, EveryPassengerIsSeatedWhenTheTrainPullsOut) {
  LevelWorld run(GetParam());
  const StationData& first = run.data().stations.front();
  ASSERT_FALSE(first.passengers.empty());
  run.playOpening();
  CarefulDriver careful(run);
  ASSERT_TRUE(rideOutOfTheFirstStop(run, careful)) << "the train never left the first stop";
  EXPECT_EQ(run.count("reached"), static_cast<int>(first.passengers.size()));
  const GameObject& lead = run.object(names::kLeadCar);
  for (const PassengerData& passenger : first.passengers) {
    SCOPED_TRACE(passenger.name);
    const GameObject& figure = run.object(passenger.name);
    const auto& person = run.component<Characters>(passenger.name);
    EXPECT_TRUE(person.isEntered);
    EXPECT_FALSE(person.isWalking);
    ASSERT_NE(figure.parent(), nullptr) << "left on the platform";
    EXPECT_EQ(figure.parent(), &lead);
    const glm::vec3 seated = figure.transform().localPosition();
    EXPECT_LE(std::abs(seated.x), kHalfCarWidth);
    EXPECT_LE(std::abs(seated.z), kHalfCarLength);
    EXPECT_NEAR(seated.y, person.currentYpos, kSeatedHeightTolerance);
    EXPECT_TRUE(figure.activeSelf()) << "the car with seats shows its riders";
  }
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// The two people on each platform walk up and down it from the start of the
// level, never on the spot, and stay there when the train has gone.
TEST_P(Boarding, BystandersStrollAlongThePlatform) {
  LevelWorld run(GetParam());
  const size_t stations = run.data().stations.size();
  std::vector<std::string> names;
  std::vector<glm::vec3> starts;
  for (size_t station = 1; station <= stations; ++station) {
    for (int i = 1; i <= 2; ++i) {
      names.push_back("Bystander" + std::to_string(station) + std::to_string(i));
      starts.push_back(run.object(names.back()).transform().position());
    }
  }
  run.playOpening();
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const GameObject& figure = run.object(names[i]);
    EXPECT_EQ(figure.getComponent<Animator>()->state(), "walking");
    // Six seconds at a stroll: several metres along the platform.
    EXPECT_GT(glm::distance(figure.transform().position(), starts[i]), 3.0f)
        << "walking on the spot";
    EXPECT_NEAR(figure.transform().position().y, starts[i].y, 1e-3f);
    EXPECT_EQ(figure.parent(), nullptr);
    EXPECT_TRUE(run.component<BystanderStroll>(names[i]).strolling());
  }
}

std::vector<int> levelsWithPassengers() {
  std::vector<int> levels;
  for (int level = 1; level <= rules::kLevelCount; ++level) {
    const LevelData data = levelData(level);
    if (!data.stations.empty() && !data.stations.front().passengers.empty()) {
      levels.push_back(level);
    }
  }
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, Boarding, ::testing::ValuesIn(levelsWithPassengers()),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return scenenames::level(level.param);
                         });

}  // namespace
}  // namespace cc::leveltest
