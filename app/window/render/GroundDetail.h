#pragma once

#include <cstdint>
#include <vector>

namespace cc {

// The grain the ground (and everything made with it) is shaded with: a
// square, seamlessly repeating picture of blades, pebbles and patches, one
// brightness a pixel, 128 on average for "as the colour says".
std::vector<uint8_t> groundDetailPixels(int size);

}  // namespace cc
