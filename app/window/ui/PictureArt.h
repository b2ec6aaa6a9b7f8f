#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cc {

// A picture drawn in code. Its four channels are layers over the tint of the
// widget that shows it: red the shade (0.67 shows the tint itself, brighter
// above, darker below), green a white layer, blue a dark layer, alpha how
// much of the pixel the picture covers. One picture so serves any colour a
// screen gives it.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rgba, top row first

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  // Paints a layer value over what is there, `coverage` of the way.
  void blend(int x, int y, float shade, float white, float dark, float coverage);
  uint8_t at(int x, int y, int channel) const {
    return pixels[(static_cast<size_t>(y) * width + x) * 4 + channel];
  }
};

// The icons by name: "coin", "lock", "more_games", "achievements",
// "leaderboard", "speaker_on", "speaker_off", "car", "hand", "star". Unknown names
// give an empty bitmap.
Bitmap drawIcon(std::string_view name, int size);
bool hasIcon(std::string_view name);

// A full-screen backdrop: a sky with a coaster on the horizon. The name picks
// the time of day and the shape of the ride ("menu_background" ...).
Bitmap drawBackdrop(std::string_view name, int width, int height);
// Rows [firstRow, endRow) of that backdrop into `art` (of the picture's
// size), so that bands of it can be drawn side by side.
void drawBackdropRows(Bitmap& art, std::string_view name, int firstRow, int endRow);

// Which drawings these are, for copies kept between runs: raise the number
// when a drawing changes in a way the build can't tell (a library's). A
// rebuild of this code counts as a new drawing by itself.
constexpr uint32_t kPictureArtVersion = 1;
std::string_view pictureArtBuild();

// Soft, tileable cloud cover (one channel) for the sky.
std::vector<uint8_t> drawCloudCover(int size, int seed);

}  // namespace cc
