/*
 * Builds pictures of four bytes a pixel and reads them back. The constructor keeps a buffer only
 * when sizeMatches() finds exactly width * height * 4 bytes, and pixel() relies on that when it
 * computes an index.
 */
#include "platform/ui/RgbaImage.h"

#include <limits>

namespace cc {

namespace {

constexpr int kPlaceholderSize = 64;
constexpr int kPlaceholderFrame = 4;
constexpr uint8_t kPlaceholderFill = 0x80;
constexpr uint8_t kPlaceholderEdge = 0xb0;

bool sizeMatches(int width, int height, size_t bytes) {
  if (width <= 0 || height <= 0) return false;
  // Widened before multiplying: 65536 by 65536 would overflow an int.
  const auto pixelCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  // Compares by dividing the limit, because multiplying first could wrap round to a wrong match.
  if (pixelCount > std::numeric_limits<size_t>::max() / RgbaImage::kChannels) return false;
  return pixelCount * RgbaImage::kChannels == bytes;
}

}  // namespace

RgbaImage::RgbaImage(int width, int height, std::vector<uint8_t> pixels) {
  if (!sizeMatches(width, height, pixels.size())) return;
  width_ = width;
  height_ = height;
  pixels_ = std::make_shared<const std::vector<uint8_t>>(std::move(pixels));
}

RgbaImage RgbaImage::placeholder() {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(kPlaceholderSize) * kPlaceholderSize * kChannels);
  for (int y = 0; y < kPlaceholderSize; ++y) {
    for (int x = 0; x < kPlaceholderSize; ++x) {
      // The frame takes x and y from 0 to 3 and from 60 to 63, which leaves a fill of 56 by 56
      // pixels.
      const bool edge = x < kPlaceholderFrame || y < kPlaceholderFrame ||
                        x >= kPlaceholderSize - kPlaceholderFrame ||
                        y >= kPlaceholderSize - kPlaceholderFrame;
      const uint8_t grey = edge ? kPlaceholderEdge : kPlaceholderFill;
      pixels.insert(pixels.end(), {grey, grey, grey, 0xff});
    }
  }
  return RgbaImage(kPlaceholderSize, kPlaceholderSize, std::move(pixels));
}

std::span<const uint8_t> RgbaImage::pixels() const {
  if (!pixels_) return {};
  return {pixels_->data(), pixels_->size()};
}

uint32_t RgbaImage::pixel(int x, int y) const {
  // The empty image has width and height 0, so it returns here before its null pixels_ is
  // dereferenced.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const size_t at = (static_cast<size_t>(y) * width_ + x) * kChannels;
  const std::vector<uint8_t>& p = *pixels_;
  return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) |
         uint32_t{p[at + 3]};
}

}  // namespace cc
