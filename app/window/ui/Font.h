#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/ui/PictureCache.h"
#include "platform/ui/Text.h"

namespace cc {

class Workers;

// One letter of the font atlas, measured at the atlas's base size.
struct Glyph {
  glm::vec2 size{0.0f};    // of its picture, pixels
  glm::vec2 offset{0.0f};  // of the picture's top left from the pen, y down
  float advance = 0.0f;
  glm::vec4 uv{0.0f};  // offset and size in the atlas
};

// The game's typeface as distance-field letters: one picture per letter
// that stays sharp at every size the screens ask for.
class FontAtlas {
 public:
  static constexpr float kBaseSize = 48.0f;
  // Pixels of the base size over which a letter's edge fades.
  static constexpr int kSpread = 8;

  // Reads a TrueType file and draws the letters (spread over the workers,
  // when given), or takes them from the cache when it has this font's; false
  // (with a reason) when the file can't be read.
  bool load(const std::string& path, std::string& error, const PictureCache& cache = {},
            Workers* workers = nullptr);

  // The letter, or the font's question mark for letters it lacks.
  const Glyph& glyph(char32_t letter) const;
  float kerning(char32_t left, char32_t right) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // The letters and their atlas as kept in the cache, and back; false for
  // bytes that don't make a whole atlas.
  std::vector<uint8_t> saveLetters() const;
  bool restoreLetters(const std::vector<uint8_t>& bytes);

 private:
  void drawLetters(Workers* workers);
  uint64_t cacheVersion() const;

  std::vector<uint8_t> file_;
  std::vector<uint8_t> fontInfo_;  // stbtt_fontinfo, kept opaque here
  float scale_ = 1.0f;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineGap_ = 0.0f;
  std::map<char32_t, Glyph> glyphs_;
  Glyph missing_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

// The first font of the game found on this machine (DejaVu, from the
// fonts-dejavu-core package); empty when there is none.
std::string findGameFont();

std::u32string decodeUtf8(std::string_view text);

// Letters placed in a box: pixel positions with y up from the box's bottom
// left, and where in the atlas each letter's picture is.
struct PlacedGlyph {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 uv{0.0f};
};
struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  int lines = 0;
  float width = 0.0f;  // of the widest line
};

// Lays the text out at `pixelSize` in a box: words wrap to its width, lines
// are aligned as asked and the whole block is centred vertically.
TextBlock layoutText(const FontAtlas& font, std::string_view text, float pixelSize,
                     const glm::vec2& box, TextAlignment alignment);

}  // namespace cc
