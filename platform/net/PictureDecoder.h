#pragma once

#include <string>
#include <string_view>

#include "platform/ui/RgbaImage.h"

namespace cc {

// The longest side a downloaded picture may have. A promotion tile is a few
// hundred pixels across; anything past this is a mistake or an attempt to
// make the game allocate gigabytes.
inline constexpr int kMaxPictureSide = 4096;

struct DecodedPicture {
  RgbaImage image;    // empty when decoding failed
  std::string error;  // empty on success
};

// A PNG or JPEG file's bytes as an RGBA picture. The size is read from the
// header first, and a picture over kMaxPictureSide on a side is refused
// before a single pixel is decoded. Errors: "not a picture", "picture too
// large (WxH)", "damaged picture". Pure: safe to call from any thread.
DecodedPicture decodePicture(std::string_view bytes);

}  // namespace cc
