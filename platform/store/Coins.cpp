#include "platform/store/Coins.h"

#include <algorithm>
#include <limits>

namespace cc {

namespace {

int32_t saturatingSum(int32_t a, int32_t b) {
  // Two int32 values always fit their sum in int64, so the clamp sees the true sum.
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t addIntSaturating(KeyValueStore& store, std::string_view key, int32_t delta) {
  const int32_t result = saturatingSum(store.getInt(key, 0), delta);
  store.setInt(key, result);
  return result;
}

}  // namespace cc
