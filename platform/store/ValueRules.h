#pragma once

#include <cstdint>
#include <string_view>

namespace cc {

// A stored value that the game would trip over, turned into one it can play with. Only
// "unlockLevels" has such a rule: below 0 (a hand-edited save) no level could be started,
// so it reads as 1; 0 stays 0, the "not set up yet" that level selection turns into 1.
int32_t playableInt(std::string_view key, int32_t stored);

}  // namespace cc
