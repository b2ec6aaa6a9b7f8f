#pragma once

#include <cstdint>
#include <random>

namespace cc {

// The game's single source of randomness. Headless runs seed it with a fixed
// value, so a run repeats exactly. The mapping to ranges is done here rather
// than with the standard distributions, whose results differ between
// standard libraries.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void reseed(uint64_t seed) { engine_.seed(seed); }

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
  }

  // A float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
  }

  // A float in [0, 1].
  float value() { return static_cast<float>(engine_() >> 11) / static_cast<float>(1ull << 53); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace cc
