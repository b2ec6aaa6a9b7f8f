/*
 * Builds picture files in memory for the decoder tests, both sound ones and ones broken in a
 * chosen way. Sound files start as packed RGB bytes from solid() or quartered(), which
 * stb_image_write encodes and hands to append() piece by piece. The broken PNGs are put together
 * from chunk(), which adds the length and checksum, so that a decoder finds fault with the
 * contents and not with the chunk framing.
 */
#include "TestPictures.h"

#include <array>
#include <vector>

// The PNG writer's filters store byte differences into signed chars, wrapping
// as the format wants; clang's truncation check would call each one a fault.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("implicit-conversion"))), \
                             apply_to = function)
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace cc::test {

namespace {

// The writer may call this several times for one file, so it adds to the string behind context and
// never replaces it.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

std::vector<uint8_t> solid(int width, int height, uint32_t rgb) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Each cast keeps the low 8 bits, so 0x336699 becomes the bytes 33, 66, 99 in that order.
    pixels.insert(pixels.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                 static_cast<uint8_t>(rgb)});
  }
  return pixels;
}

std::vector<uint8_t> quartered(int side, const Quarters& rgb) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The row picks 0 or 2 and the column adds 0 or 1. With side 32, the pixel x = 24, y = 8
      // gives 0 + 1, the top right colour. An odd side leaves the larger part to the right and
      // bottom.
      const uint32_t colour = rgb[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
      pixels.insert(pixels.end(),
                    {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                     static_cast<uint8_t>(colour)});
    }
  }
  return pixels;
}

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30.
std::string bigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The length counts the data alone, while the checksum covers the type as well; mixing the two up
// would spoil every chunk.
std::string chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return bigEndian(static_cast<uint32_t>(data.size())) + body + bigEndian(crc32(body));
}

}  // namespace

std::string pngOf(int width, int height, uint32_t rgb) {
  std::string file;
  const std::vector<uint8_t> pixels = solid(width, height, rgb);
  // The last argument is the bytes per row: three for each pixel, with no padding, as solid() lays
  // them out.
  stbi_write_png_to_func(&append, &file, width, height, 3, pixels.data(), width * 3);
  return file;
}

std::string jpegOf(int width, int height, uint32_t rgb) {
  std::string file;
  const std::vector<uint8_t> pixels = solid(width, height, rgb);
  stbi_write_jpg_to_func(&append, &file, width, height, 3, pixels.data(), 95);
  return file;
}

std::string pngOfQuarters(int side, const Quarters& rgb) {
  std::string file;
  const std::vector<uint8_t> pixels = quartered(side, rgb);
  stbi_write_png_to_func(&append, &file, side, side, 3, pixels.data(), side * 3);
  return file;
}

std::string jpegOfQuarters(int side, const Quarters& rgb) {
  std::string file;
  const std::vector<uint8_t> pixels = quartered(side, rgb);
  stbi_write_jpg_to_func(&append, &file, side, side, 3, pixels.data(), 95);
  return file;
}

std::string pngClaiming(int width, int height) {
  // 8-bit RGB, no interlace.
  const std::string header = bigEndian(static_cast<uint32_t>(width)) +
                             bigEndian(static_cast<uint32_t>(height)) +
                             std::string("\x08\x02\x00\x00\x00", 5);
  // A zlib stream of a few zero bytes: far from enough rows.
  const std::string pixels("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) +
         chunk("IEND", "");
}

std::string pngWithEmptyDataChunk(int width, int height) {
  const std::string file = pngOf(width, height, 0x102030);
  // find() lands on the chunk's type, and the four-byte length stands before it. Stepping back 4
  // puts the new chunk between two whole chunks.
  const size_t data = file.find("IDAT") - 4;
  return file.substr(0, data) + chunk("IDAT", "") + file.substr(data);
}

}  // namespace cc::test
