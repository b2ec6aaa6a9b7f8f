/*
 * Checks which animator triggers a seated passenger sets when it enters the ride's marker volumes.
 * Each test first boards and seats the passenger through StationRun, then calls enter() directly
 * in place of the physics. The trigger history shows what was set, while the pending triggers and
 * the state show what the animator makes of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "state/SceneNames.h"
#include "tests/unit/ride/PassengerFixture.h"

namespace cc::test {
namespace {

using test::PrintTo;

// triggers lists the expected names in order; an empty list means the volume must set none.
struct VolumeCase {
  const char* name;
  const char* volume;
  std::vector<std::string> triggers;
};

class RideVolumeTest : public StationRun, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(RideVolumeTest, SetsTheMatchingAnimation) {
  const VolumeCase& c = GetParam();
  boardAndSit();
  // Boarding has already written triggers to the history, so only entries from this index on
  // belong to the volume under test.
  const size_t before = animator().history().size();
  enter(c.volume);

  const std::vector<std::string>& history = animator().history();
  EXPECT_EQ(std::vector<std::string>(history.begin() + static_cast<std::ptrdiff_t>(before),
                                     history.end()),
            c.triggers);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, RideVolumeTest,
    ::testing::Values(VolumeCase{"calm_stretch", triggers::kCalmSound, {"idle"}},
                      VolumeCase{"climb", triggers::kClimbSound, {"excited1"}},
                      VolumeCase{"drop", triggers::kDropSound, {"excited2"}},
                      VolumeCase{"camera_volume", triggers::kCam1, {}},
                      VolumeCase{"seat_again", "seat1", {}}),
    CaseName());

TEST_F(StationRun, IdleLoopPicksOnlyTheTwoVariantsAndBoth) {
  boardAndSit();
  const size_t before = animator().history().size();
  // Indexed by the drawn number, so slot 0 stays unused. The ASSERT below also keeps the index in
  // range.
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 200; ++i) {
    enter(triggers::kLoopSound);
    const int drawn = passenger().idleRandom;
    ASSERT_TRUE(drawn == 1 || drawn == 2) << drawn;
    ++seen[drawn];
    EXPECT_EQ(animator().history().back(), drawn == 2 ? "idle3" : "idle2");
  }
  const std::vector<std::string>& history = animator().history();
  EXPECT_EQ(std::count(history.begin() + static_cast<std::ptrdiff_t>(before), history.end(),
                       std::string("idle")),
            0);
  // An even draw gives about 100 each with a deviation near 7, so falling to 50 by chance is
  // practically impossible.
  EXPECT_GT(seen[1], 50);
  EXPECT_GT(seen[2], 50);
}

// A climb followed at once by a calm stretch: the cheer never plays.
TEST_F(StationRun, CalmStretchRightAfterAClimbCancelsThePendingCheer) {
  CoasterSlection::currentCoaster = 2;  // riders in view, their animator running
  boardAndSit();
  frames(5);  // the animator takes up "walking" and "enter"
  enter(triggers::kClimbSound);
  enter(triggers::kCalmSound);
  // The climb's "excited1" must be gone from the queue, not just placed behind "idle", or it could
  // still play later.
  EXPECT_EQ(animator().pendingTriggers(), (std::vector<std::string>{"idle"}));

  for (int i = 0; i < 5; ++i) {
    frames(1);
    EXPECT_NE(animator().state(), "excited1");
  }
  EXPECT_EQ(animator().state(), "idle");
}

}  // namespace
}  // namespace cc::test
