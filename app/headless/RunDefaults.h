#pragma once

#include <cstdint>

namespace cc {

// The seed headless runs use unless told otherwise, so that two runs of the
// same scenario are identical.
inline constexpr uint64_t kDefaultSeed = 1;
inline constexpr int kDefaultFps = 60;
inline constexpr int kMaxFps = 1000;

}  // namespace cc
