/*
 * Runs addIntSaturating on an in-memory store and checks that the value it returns and the value
 * it leaves under the key agree, across a table of balances and in one case where the key holds
 * text.
 */
#include "platform/store/Coins.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "platform/store/MemoryStore.h"

namespace cc {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct CoinsCase {
  const char* name;
  std::optional<int32_t> balance;  // nullopt: no coins key yet
  int32_t delta;
  int32_t expected;
};

// The last two rows add the two extremes: kMin is -kMax - 1, so the sum is -1 from either side and
// no clamp applies.
const CoinsCase kCoinsCases[] = {
    {"first coins on a fresh save", std::nullopt, 25, 25},
    {"spending below zero is allowed", 10, -30, -20},
    {"just reaches the top", kMax - 5, 5, kMax},
    {"clamps above the top", kMax - 5, 6, kMax},
    {"stays at the top", kMax, kMax, kMax},
    {"just reaches the bottom", kMin + 5, -5, kMin},
    {"clamps below the bottom", kMin + 5, -6, kMin},
    {"stays at the bottom", kMin, kMin, kMin},
    {"full swing down from the top", kMax, kMin, -1},
    {"full swing up from the bottom", kMin, kMax, -1},
};

TEST(AddIntSaturatingTest, AddsAndClampsAtBothLimits) {
  for (const CoinsCase& c : kCoinsCases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    if (c.balance) store.setInt("coins", *c.balance);
    EXPECT_EQ(addIntSaturating(store, "coins", c.delta), c.expected);
    EXPECT_EQ(store.getInt("coins"), c.expected);
  }
}

TEST(AddIntSaturatingTest, StringUnderTheKeyCountsAsZeroAndBecomesAnInt) {
  MemoryStore store;
  store.setString("coins", "lots");
  EXPECT_EQ(addIntSaturating(store, "coins", 4), 4);
  // getString falls back to its default because the key now holds an int, which shows that the old
  // text was replaced.
  EXPECT_EQ(store.getString("coins", "gone"), "gone");
}

}  // namespace
}  // namespace cc
