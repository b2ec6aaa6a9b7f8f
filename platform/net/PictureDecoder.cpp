#include "platform/net/PictureDecoder.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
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

enum class Format { Unknown, Png, Jpeg };

Format sniff(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return Format::Png;
  if (bytes.starts_with("\xff\xd8\xff")) return Format::Jpeg;
  return Format::Unknown;
}

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

struct Size {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The size a file's header claims, read without the decoder: stb_image
// gives up on a huge header without saying why, and the game should say.
std::optional<Size> declaredSize(std::string_view bytes, Format format) {
  if (format == Format::Png) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return Size{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
  }
  // JPEG: segments after the start marker up to the first frame header
  // (SOF0..SOF15 but the table markers C4, C8 and CC).
  size_t at = 2;
  while (at + 4 <= bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xff) {
    const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
    const size_t length = bigEndian(bytes, at + 2, 2);
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return Size{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

bool tooLarge(uint64_t width, uint64_t height) {
  return width > kMaxPictureSide || height > kMaxPictureSide;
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

std::string sizeText(uint64_t width, uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

DecodedPicture decodePicture(std::string_view bytes) {
  const Format format = sniff(bytes);
  if (format == Format::Unknown || bytes.size() > static_cast<size_t>(INT_MAX)) {
    return failure("not a picture");
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    const std::optional<Size> claimed = declaredSize(bytes, format);
    if (claimed && tooLarge(claimed->width, claimed->height)) {
      return failure("picture too large (" + sizeText(claimed->width, claimed->height) + ")");
    }
    return failure("damaged picture");
  }
  if (width <= 0 || height <= 0) return failure("damaged picture");
  if (tooLarge(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
    return failure("picture too large (" + sizeText(width, height) + ")");
  }
  if (format == Format::Jpeg && !jpegIsComplete(bytes)) return failure("damaged picture");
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
