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

// What the walk over a JPEG's segments has seen so far.
struct JpegState {
  bool frameSeen = false;
  bool progressive = false;
  // Huffman tables defined so far, by class (0 DC, 1 AC) and slot (0..3).
  bool defined[2][4] = {};
};

// A Huffman table segment (DHT): one or more tables, each a class and slot
// byte, 16 code-length counts and as many symbols as the counts add up to.
// The decoder trusts the counts: more than 256 symbols overrun its tables,
// and counts that ask for more codes than the lengths allow (the sum of
// count * 2^(16 - length) reaching 2^16) make it index far outside them
// while decoding.
bool readHuffmanTables(std::string_view segment, JpegState& state) {
  size_t at = 0;
  while (at < segment.size()) {
    if (segment.size() - at < 17) return false;
    const uint8_t classAndSlot = static_cast<uint8_t>(segment[at]);
    const size_t tableClass = classAndSlot >> 4;
    const size_t slot = classAndSlot & 15;
    if (tableClass > 1 || slot > 3) return false;
    size_t symbols = 0;
    uint32_t codeSpace = 0;
    for (size_t length = 1; length <= 16; ++length) {
      const uint32_t count = static_cast<uint8_t>(segment[at + length]);
      symbols += count;
      codeSpace += count << (16 - length);
    }
    if (symbols > 256 || codeSpace >= (1u << 16) || segment.size() - at - 17 < symbols) {
      return false;
    }
    state.defined[tableClass][slot] = true;
    at += 17 + symbols;
  }
  return true;
}

// The frame header (SOF): baseline and progressive are what the decoder
// knows; it must come once, before any scan.
bool readFrame(uint8_t marker, JpegState& state) {
  if (state.frameSeen) return false;
  state.frameSeen = true;
  state.progressive = marker == 0xc2;
  return true;
}

// A scan header (SOS) may only use tables defined before it: the decoder's
// tables start as uninitialised memory. A progressive scan needs the DC
// tables on its first DC pass, the AC tables on AC passes, and none to
// refine DC; a baseline scan needs both.
bool readScan(std::string_view segment, const JpegState& state) {
  if (!state.frameSeen || segment.empty()) return false;
  const size_t components = static_cast<uint8_t>(segment[0]);
  if (components < 1 || components > 4 || segment.size() != 1 + 2 * components + 3) return false;
  const uint8_t spectralStart = static_cast<uint8_t>(segment[1 + 2 * components]);
  const uint8_t approximationHigh = static_cast<uint8_t>(segment[3 + 2 * components]) >> 4;
  const bool needsDc = !state.progressive || (spectralStart == 0 && approximationHigh == 0);
  const bool needsAc = !state.progressive || spectralStart > 0;
  for (size_t i = 0; i < components; ++i) {
    const uint8_t tables = static_cast<uint8_t>(segment[2 + 2 * i]);
    const size_t dc = tables >> 4;
    const size_t ac = tables & 15;
    if (dc > 3 || ac > 3) return false;
    if ((needsDc && !state.defined[0][dc]) || (needsAc && !state.defined[1][ac])) return false;
  }
  return true;
}

// Where the entropy-coded data after a scan header ends: at the first
// marker that is neither a stuffed 0xff (ff 00), fill (ff ff) nor a restart
// marker (ff d0..d7). npos when the file ends first.
size_t endOfScanData(std::string_view bytes, size_t at) {
  while (at < bytes.size()) {
    if (static_cast<uint8_t>(bytes[at]) != 0xff) {
      ++at;
      continue;
    }
    size_t next = at + 1;
    while (next < bytes.size() && static_cast<uint8_t>(bytes[next]) == 0xff) ++next;
    if (next >= bytes.size()) return std::string_view::npos;
    const uint8_t code = static_cast<uint8_t>(bytes[next]);
    if (code != 0x00 && (code < 0xd0 || code > 0xd7)) return next - 1;
    at = next + 1;
  }
  return std::string_view::npos;
}

bool isFrameMarker(uint8_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// One segment's contents, checked by its marker; other segments (tables of
// quantisation, restart interval, application data, comments) are left to
// the decoder, which reads them within their length.
bool readSegment(uint8_t marker, std::string_view segment, JpegState& state) {
  if (marker == 0xc4) return readHuffmanTables(segment, state);
  if (marker == 0xda) return readScan(segment, state);
  if (marker == 0xc0 || marker == 0xc1 || marker == 0xc2) return readFrame(marker, state);
  // Lossless, hierarchical and arithmetic-coded frames: not for this decoder.
  return !isFrameMarker(marker);
}

// Walks a JPEG's segments as the decoder will, from the start marker to the
// end marker: every segment whole, nothing between segments, the Huffman
// tables sound and defined before a scan uses them. The decoder itself pads
// a file that stops early with grey and calls it a picture, and the version
// the system ships reads and writes outside its tables on bad Huffman data
// (found by fuzzing).
bool jpegIsSound(std::string_view bytes) {
  JpegState state;
  size_t at = 2;
  while (at < bytes.size()) {
    if (static_cast<uint8_t>(bytes[at]) != 0xff) return false;
    while (at < bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xff) ++at;
    if (at >= bytes.size()) return false;
    const uint8_t marker = static_cast<uint8_t>(bytes[at++]);
    if (marker == 0xd9) return state.frameSeen;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) return false;
    if (bytes.size() - at < 2) return false;
    const size_t length = bigEndian(bytes, at, 2);
    if (length < 2 || bytes.size() - at < length) return false;
    if (!readSegment(marker, bytes.substr(at + 2, length - 2), state)) return false;
    at += length;
    if (marker == 0xda) {
      at = endOfScanData(bytes, at);
      if (at == std::string_view::npos) return false;
    }
  }
  return false;
}

std::string sizeText(uint64_t width, uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// A header the decoder can't read, or mustn't: a size beyond the limit is
// said as such, anything else is damage.
DecodedPicture refusedHeader(std::string_view bytes, Format format) {
  const std::optional<Size> claimed = declaredSize(bytes, format);
  if (claimed && tooLarge(claimed->width, claimed->height)) {
    return failure("picture too large (" + sizeText(claimed->width, claimed->height) + ")");
  }
  return failure("damaged picture");
}

}  // namespace

DecodedPicture decodePicture(std::string_view bytes) {
  const Format format = sniff(bytes);
  if (format == Format::Unknown || bytes.size() > static_cast<size_t>(INT_MAX)) {
    return failure("not a picture");
  }
  // Before the decoder reads anything: reading a JPEG's header already
  // builds the Huffman tables that precede it.
  const bool sound = format == Format::Jpeg ? jpegIsSound(bytes) : pngIsSound(bytes);
  if (!sound) return refusedHeader(bytes, format);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return refusedHeader(bytes, format);
  }
  if (width <= 0 || height <= 0) return failure("damaged picture");
  if (tooLarge(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
    return failure("picture too large (" + sizeText(width, height) + ")");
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

}  // namespace cc
