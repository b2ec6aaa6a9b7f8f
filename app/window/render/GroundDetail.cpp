/*
 * Makes the ground's brightness picture and its smaller copies on the CPU. Three layers of hashed
 * value noise and a few specks are added around a middle grey, with noise lattices that wrap so
 * that opposite edges meet. The hash seeds are fixed, so a given size yields the same picture each
 * time.
 */
#include "app/window/render/GroundDetail.h"

#include <algorithm>
#include <cmath>

namespace cc {

namespace {

uint32_t mix(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 16 bits, giving 0 to 1 with both ends included.
float unit(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(mix(x, y, seed) & 0xffffu) / 65535.0f;
}

// Value noise that repeats every `period` cells, so the picture tiles.
float tiledNoise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  const auto at = [&](int i, int j) {
    const auto wrap = [period](int v) {
      // The remainder of a negative number is negative in C++, so the period is added before
      // taking it again: with period 4, -1 becomes 3.
      return static_cast<uint32_t>(((v % period) + period) % period);
    };
    return unit(wrap(i), wrap(j), seed);
  };
  // Eases the fraction so the slope is zero at cell borders, which hides the lattice.
  const float u = fx * fx * (3.0f - 2.0f * fx);
  const float v = fy * fy * (3.0f - 2.0f * fy);
  const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * u;
  const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * u;
  return bottom + (top - bottom) * v;
}

}  // namespace

std::vector<uint8_t> groundDetailPixels(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      // Patches, clumps and blades: coarse to fine, each repeating with the
      // picture.
      float value = 0.0f;
      // In each layer the frequency must equal the period, or the picture's edges show a seam.
      value += 0.45f * (tiledNoise(u * 4.0f, v * 4.0f, 4, 1) - 0.5f);
      value += 0.3f * (tiledNoise(u * 16.0f, v * 16.0f, 16, 2) - 0.5f);
      value += 0.25f * (tiledNoise(u * 64.0f, v * 64.0f, 64, 3) - 0.5f);
      const float speck = unit(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 4);
      if (speck > 0.93f) value += 0.18f;
      if (speck < 0.06f) value -= 0.2f;
      // The layers reach 0.5 either way, and specks push the sum to 0.68 or -0.7, or 264 and -12,
      // so the clamp is needed.
      const float brightness = std::clamp(128.0f + value * 200.0f, 0.0f, 255.0f);
      pixels[static_cast<size_t>(y * size + x)] = static_cast<uint8_t>(std::lround(brightness));
    }
  }
  return pixels;
}

std::vector<uint8_t> halved(const std::vector<uint8_t>& pixels, int size) {
  // A size of 1 stays 1; at then clamps its reads to the single pixel.
  const int half = std::max(size / 2, 1);
  std::vector<uint8_t> out(static_cast<size_t>(half) * static_cast<size_t>(half));
  const auto at = [&](int x, int y) {
    return static_cast<int>(
        pixels[static_cast<size_t>(std::min(y, size - 1) * size + std::min(x, size - 1))]);
  };
  // Halfway between two, in steps of 1/256 and rounded, as the graphics
  // driver filters: the same mipmaps it would make, to the last bit.
  const auto between = [](int a, int b) { return a + (((b - a) * 128 + 128) >> 8); };
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      const int low = between(at(2 * x, 2 * y), at(2 * x + 1, 2 * y));
      const int high = between(at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1));
      out[static_cast<size_t>(y * half + x)] = static_cast<uint8_t>(between(low, high));
    }
  }
  return out;
}

}  // namespace cc
