/*
 * Checks that the controller's cartMainSpeed follows the main track piece's brakeTargetSpeed, and
 * keeps its value if the piece is absent.
 */
#include <gtest/gtest.h>

#include "state/SceneNames.h"
#include "tests/unit/level/LevelFixture.h"

namespace cc::test {
namespace {

TEST(MainTrackSpeed, IsCopiedEveryFrameFromTheMainPiecesBrakes) {
  LevelRun run;
  run.startRide(3);
  run.mainTrack().brakeTargetSpeed = 60.0f;
  run.frame();
  EXPECT_FLOAT_EQ(run.gm().cartMainSpeed, 60.0f);
  run.mainTrack().brakeTargetSpeed = 90.0f;
  run.frame();
  EXPECT_FLOAT_EQ(run.gm().cartMainSpeed, 90.0f);
}

TEST(MainTrackSpeed, MissingPieceIsReportedOnceAndTheSpeedKept) {
  LevelRun run({.withMainTrack = false});
  run.start(3);
  run.gm().cartMainSpeed = 42.0f;
  // Two seconds are eight frames, so an error logged in each would break the count below.
  run.run(2.0);
  EXPECT_FLOAT_EQ(run.gm().cartMainSpeed, 42.0f);
  ASSERT_EQ(run.errors().size(), 1u);
  EXPECT_NE(run.errors().front().find(names::kMainTrack), std::string::npos);
}

}  // namespace
}  // namespace cc::test
