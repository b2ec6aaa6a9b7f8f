// Downloaded promotion pictures: whatever the bytes, the decoder gives a
// picture of the size it checked, or an error, and never reads or writes
// outside its buffers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const cc::DecodedPicture decoded = cc::decodePicture(bytes);
  if (decoded.error.empty() == decoded.image.empty()) std::abort();
  if (!decoded.image.empty()) {
    const cc::RgbaImage& image = decoded.image;
    if (image.width() > cc::kMaxPictureSide || image.height() > cc::kMaxPictureSide) std::abort();
    if (image.pixels().size() != static_cast<size_t>(image.width()) * image.height() * 4) {
      std::abort();
    }
  }
  return 0;
}
