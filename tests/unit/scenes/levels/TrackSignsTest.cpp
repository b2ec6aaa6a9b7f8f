// The slow-down signs: one before every speed check and every coupling
// hazard of every level, beside the rails ahead of it, and scenery only.

#include <glm/geometric.hpp>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/render/ShapeRenderer.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"
#include "tests/unit/scenes/levels/LevelWorld.h"

namespace cc::leveltest {
namespace {

// Compares the sign objects of each built level with the hazards in that level's data. hazardsOf
// counts the speed-check and coupling volumes, and LevelWorld opens the level's scene. The test
// then looks up SlowSign1 up to that count, so the signs must be numbered from 1 without gaps, and
// measures each one's distance to the rails.
int hazardsOf(const LevelData& data) {
  int count = 0;
  for (const TriggerData& volume : data.triggers) {
    if (volume.name == triggers::kSpeedCheck || volume.name == triggers::kCouplingChanger) {
      ++count;
    }
  }
  return count;
}

class SlowSigns : public ::testing::TestWithParam<int> {};

TEST_P(SlowSigns, StandBesideTheRailsBeforeEveryHazardAndTouchNothing) {
  LevelWorld run(GetParam());
  const int hazards = hazardsOf(run.data());
  for (int number = 1; number <= hazards; ++number) {
    const std::string name = "SlowSign" + std::to_string(number);
    SCOPED_TRACE(name);
    GameObject* sign = run.world().findIncludingInactive(name);
    ASSERT_NE(sign, nullptr);
    // Both bounds are exclusive: a sign 3.0 from the rails passes, one at exactly 2.0 or 4.5
    // fails.
    const float off = run.plan().distanceToRails(sign->transform().position());
    EXPECT_GT(off, 2.0f) << "clear of the train";
    EXPECT_LT(off, 4.5f) << "where the driver sees it";
    EXPECT_FALSE(sign->getComponents<ShapeRenderer>().empty());
    for (GameObject* part : sign->children()) {
      EXPECT_TRUE(part->getComponents<Collider>().empty()) << part->name();
    }
    EXPECT_TRUE(sign->getComponents<Collider>().empty());
  }
  // The number after the last must be missing: 3 hazards mean no SlowSign4. A level without
  // hazards skips the loop and still proves that SlowSign1 is absent.
  EXPECT_EQ(run.world().findIncludingInactive("SlowSign" + std::to_string(hazards + 1)), nullptr);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
}

// Range leaves out its end value, so the + 1 brings in the last level.
INSTANTIATE_TEST_SUITE_P(Levels, SlowSigns, ::testing::Range(1, rules::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return scenenames::level(level.param);
                         });

}  // namespace
}  // namespace cc::leveltest
