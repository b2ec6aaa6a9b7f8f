#include "platform/net/PictureDecoder.h"

#include <turbojpeg.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// PNG is decoded by stb_image, compiled here, private to this file and
// limited to PNG: every other format it knows is code that outside bytes
// could reach for no gain. Its JPEG decoder is not used at all: fuzzing
// kept finding memory faults and undefined behaviour in it, so JPEG goes to
// libjpeg-turbo instead.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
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

struct TurboJpegFree {
  void operator()(void* handle) const { tjDestroy(handle); }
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

bool tooLarge(uint64_t width, uint64_t height) {
  return width > kMaxPictureSide || height > kMaxPictureSide;
}

std::string sizeText(uint64_t width, uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

DecodedPicture refusedAsTooLarge(uint64_t width, uint64_t height) {
  return failure("picture too large (" + sizeText(width, height) + ")");
}

// --- PNG ---

// Walks a PNG's chunks: IHDR first, each chunk within the file, ending in
// IEND. An empty IDAT chunk is refused too: the decoder copies it from a
// buffer it has not made yet (harmless in practice, undefined all the same).
bool pngIsSound(std::string_view bytes) {
  constexpr uint32_t kLongestChunk = 0x7fffffff;
  size_t at = 8;
  bool first = true;
  while (bytes.size() - at >= 12) {
    const uint32_t length = bigEndian(bytes, at, 4);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (length > kLongestChunk || bytes.size() - at - 12 < length) return false;
    if (first && (type != "IHDR" || length != 13)) return false;
    if (type == "IDAT" && length == 0) return false;
    if (type == "IEND") return true;
    first = false;
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

// A PNG the decoder can't read, or mustn't: stb_image gives up on a huge
// header without saying why, and the game should say, so the size the
// IHDR chunk claims is read here.
DecodedPicture refusedPng(std::string_view bytes) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
    const uint32_t width = bigEndian(bytes, 16, 4);
    const uint32_t height = bigEndian(bytes, 20, 4);
    if (tooLarge(width, height)) return refusedAsTooLarge(width, height);
  }
  return failure("damaged picture");
}

DecodedPicture decodePng(std::string_view bytes) {
  if (!pngIsSound(bytes)) return refusedPng(bytes);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return refusedPng(bytes);
  if (width <= 0 || height <= 0) return failure("damaged picture");
  if (tooLarge(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
    return refusedAsTooLarge(width, height);
  }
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

// --- JPEG ---

// Any warning fails the call: libjpeg-turbo pads a file that stops early
// with grey, or skips bytes it can't place, and calls that a picture; the
// game takes only pictures that arrived whole. Stopping at the first
// warning also spares decoding the rest of a damaged file, and the scan
// limit spares a progressive file of thousands of scans that each redo the
// whole picture.
constexpr int kJpegFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;

bool isPrintColours(int colourSpace) {
  return colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK;
}

// A JPEG saved for print holds inks, not light: libjpeg-turbo gives them as
// the file stores them, inverted (255 no ink) as every Adobe-made file has
// them, and each colour is what its ink leaves over the black. The pixels
// are turned into RGBA where they lie.
void printColoursToRgba(std::vector<uint8_t>& pixels) {
  for (size_t at = 0; at + 4 <= pixels.size(); at += 4) {
    const unsigned black = pixels[at + 3];
    for (size_t ink = 0; ink < 3; ++ink) {
      pixels[at + ink] = static_cast<uint8_t>((pixels[at + ink] * black + 127) / 255);
    }
    pixels[at + 3] = 0xff;
  }
}

DecodedPicture decodeJpeg(std::string_view bytes) {
  const std::unique_ptr<void, TurboJpegFree> decoder(tjInitDecompress());
  if (!decoder) return failure("damaged picture");
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto length = static_cast<unsigned long>(bytes.size());
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourSpace = 0;
  if (tjDecompressHeader3(decoder.get(), data, length, &width, &height, &subsampling,
                          &colourSpace) != 0 ||
      width <= 0 || height <= 0) {
    return failure("damaged picture");
  }
  // Before a single pixel: the frame header's size alone decides.
  if (tooLarge(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
    return refusedAsTooLarge(width, height);
  }
  const int pitch = width * RgbaImage::kChannels;
  std::vector<uint8_t> rgba(static_cast<size_t>(pitch) * height);
  // Asked for the header's own size, the decoder does not scale, so it
  // fills exactly this buffer. Inks come four bytes a pixel too.
  const bool print = isPrintColours(colourSpace);
  if (tjDecompress2(decoder.get(), data, length, rgba.data(), width, pitch, height,
                    print ? TJPF_CMYK : TJPF_RGBA, kJpegFlags) != 0) {
    return failure("damaged picture");
  }
  if (print) printColoursToRgba(rgba);
  return {RgbaImage(width, height, std::move(rgba)), {}};
}

}  // namespace

DecodedPicture decodePicture(std::string_view bytes) {
  const Format format = sniff(bytes);
  if (format == Format::Unknown || bytes.size() > static_cast<size_t>(INT_MAX)) {
    return failure("not a picture");
  }
  return format == Format::Jpeg ? decodeJpeg(bytes) : decodePng(bytes);
}

}  // namespace cc
