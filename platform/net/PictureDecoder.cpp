#include "platform/net/PictureDecoder.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// The decoder is compiled here, private to this file and limited to the two
// formats promotion pictures come in: every other format stb_image knows is
// code that outside bytes could reach for no gain.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#include <stb/stb_image.h>

namespace cc {

namespace {

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

DecodedPicture failure(std::string error) {
  return {RgbaImage(), std::move(error)};
}

bool isJpeg(std::string_view bytes) {
  return bytes.size() >= 2 && bytes[0] == '\xff' && bytes[1] == '\xd8';
}

// The JPEG decoder pads a file that stops early with grey and calls it a
// picture. A whole file has its end marker after the start of its last scan
// (inside scan data a 0xff byte is always followed by 0x00 or a restart
// marker, so neither marker can appear there by chance).
bool jpegIsComplete(std::string_view bytes) {
  const size_t lastScan = bytes.rfind("\xff\xda");
  if (lastScan == std::string_view::npos) return false;
  return bytes.find("\xff\xd9", lastScan + 2) != std::string_view::npos;
}

std::string sizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

DecodedPicture decodePicture(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return failure("not a picture");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return failure("not a picture");
  }
  if (width <= 0 || height <= 0) return failure("damaged picture");
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    return failure("picture too large (" + sizeText(width, height) + ")");
  }
  if (isJpeg(bytes) && !jpegIsComplete(bytes)) return failure("damaged picture");
  int decodedWidth = 0;
  int decodedHeight = 0;
  const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
      data, length, &decodedWidth, &decodedHeight, &channels, RgbaImage::kChannels));
  // The header read twice must agree; a file that says one size and decodes
  // to another is not trusted either.
  if (!pixels || decodedWidth != width || decodedHeight != height) {
    return failure("damaged picture");
  }
  const size_t size = static_cast<size_t>(width) * height * RgbaImage::kChannels;
  std::vector<uint8_t> rgba(pixels.get(), pixels.get() + size);
  return {RgbaImage(width, height, std::move(rgba)), {}};
}

}  // namespace cc
