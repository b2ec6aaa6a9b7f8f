// The interstitial and rewarded-video rotations over the three networks.

#include <gtest/gtest.h>

#include <vector>

#include "promo/AdRotation.h"
#include "tests/support/CaseName.h"

namespace cc {
namespace {

struct RotationCase {
  const char* name;
  std::vector<int> list;
  // Where the rotation rests after a restart, then after each advance.
  std::vector<int> positions;
};

std::ostream& operator<<(std::ostream& out, const RotationCase& c) {
  return out << c.name;
}

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, RestsOnTheNextUsableNetworkWithinThreeSteps) {
  const RotationCase& c = GetParam();
  int position = -1;
  std::vector<int> visited;
  for (size_t i = 0; i < c.positions.size(); ++i) {
    int steps = 0;
    advanceRotation(c.list, position, steps);
    EXPECT_LE(steps, 3);
    visited.push_back(position);
  }
  EXPECT_EQ(visited, c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    AdRotation, Rotation,
    ::testing::Values(RotationCase{"all_three", {1, 2, 3}, {0, 1, 2, 0, 1}},
                      RotationCase{"admob_only_in_the_middle", {0, 2, 0}, {1, 1, 1}},
                      RotationCase{"admob_first", {2, 0, 0}, {0, 0, 0}},
                      RotationCase{"all_empty", {0, 0, 0}, {2, 2, 2}},
                      // More than three entries: the search can end on an empty slot.
                      RotationCase{"long_gap", {1, 0, 0, 0, 2}, {0, 3, 4, 0, 3}},
                      RotationCase{"empty_list", {}, {0, 0}}),
    test::CaseName());

TEST(RotationEntry, ReadsAnEmptySlotOutsideTheList) {
  const std::vector<int> list{1, 2, 3};
  EXPECT_EQ(rotationEntry(list, -1), kNoNetwork);
  EXPECT_EQ(rotationEntry(list, 3), kNoNetwork);
  EXPECT_EQ(rotationEntry(list, 2), kVendorNetwork);
  EXPECT_EQ(rotationEntry({}, 0), kNoNetwork);
}

}  // namespace
}  // namespace cc
