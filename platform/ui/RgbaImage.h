#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace cc {

// A picture in memory: 8-bit red, green, blue and alpha per pixel, the top
// row first. A value: copies share the pixels, which never change once made,
// so a downloaded picture can sit in several tiles without being copied.
class RgbaImage {
 public:
  static constexpr int kChannels = 4;

  RgbaImage() = default;
  // Pixels that don't match the size (width * height * 4 bytes) or a size
  // that isn't positive give the empty image.
  RgbaImage(int width, int height, std::vector<uint8_t> pixels);

  // The picture a tile shows when its own could not be had: a plain
  // mid-grey card with a lighter frame, the same every time.
  static RgbaImage placeholder();

  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const uint8_t> pixels() const;
  // One pixel as 0xRRGGBBAA; 0 outside the picture.
  uint32_t pixel(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<const std::vector<uint8_t>> pixels_;
};

}  // namespace cc
