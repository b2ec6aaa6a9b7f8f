#pragma once

#include <cstdint>
#include <vector>

namespace cc {

// The grain the ground (and everything made with it) is shaded with: a
// square, seamlessly repeating picture of blades, pebbles and patches, one
// brightness a pixel, 128 on average for "as the colour says".
std::vector<uint8_t> groundDetailPixels(int size);

// The picture at half the size, each pixel the mean of the four it covers:
// the next mipmap. Made here because a software renderer's own mipmaps cost
// it a shader of its own to prepare, most of the game's start-up.
std::vector<uint8_t> halved(const std::vector<uint8_t>& pixels, int size);

}  // namespace cc
