#pragma once

#include <cstdint>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace cc {

// Adds delta to the integer under key (absent or string-valued counts as 0) and stores the
// sum, clamped to the int32 range: a balance pinned at the limit is a visible oddity, an
// overflowed one would be undefined behaviour. Returns the value now stored.
int32_t addIntSaturating(KeyValueStore& store, std::string_view key, int32_t delta);

}  // namespace cc
