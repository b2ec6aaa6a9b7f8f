#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace cc::test {

// Real picture files, made in memory by stb_image_write: a w x h picture of
// one colour (0xRRGGBB), fully opaque.
std::string pngOf(int width, int height, uint32_t rgb);
std::string jpegOf(int width, int height, uint32_t rgb);

// A side x side picture whose quarters have the four colours, in reading
// order (top left, top right, bottom left, bottom right): a decoder that
// flips, turns or mis-strides rows puts them in the wrong place.
using Quarters = std::array<uint32_t, 4>;
std::string pngOfQuarters(int side, const Quarters& rgb);
std::string jpegOfQuarters(int side, const Quarters& rgb);

// A PNG whose header claims the size but carries only a few bytes of
// pixel data: what a hostile server sends to make a decoder allocate.
std::string pngClaiming(int width, int height);

// A real PNG with an empty IDAT chunk before its pixel data (legal, and
// what leads the decoder to copy from a buffer it has not made).
std::string pngWithEmptyDataChunk(int width, int height);

}  // namespace cc::test
