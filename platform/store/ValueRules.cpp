#include "platform/store/ValueRules.h"

namespace cc {

namespace {

// Spelled here rather than taken from the game's key list: the store sits below the game.
constexpr std::string_view kUnlockedLevels = "unlockLevels";
constexpr int32_t kFirstLevel = 1;

}  // namespace

int32_t playableInt(std::string_view key, int32_t stored) {
  if (key == kUnlockedLevels && stored < 0) return kFirstLevel;
  return stored;
}

}  // namespace cc
