#include "app/window/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cc {

namespace {

constexpr int kAtlasWidth = 1024;

const stbtt_fontinfo& infoOf(const std::vector<uint8_t>& storage) {
  return *reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

// The letters the screens use: ASCII, the Latin-1 letters and a few signs.
std::vector<char32_t> letterSet() {
  std::vector<char32_t> letters;
  for (char32_t c = 32; c < 127; ++c) letters.push_back(c);
  for (char32_t c = 160; c < 256; ++c) letters.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                     U'\u2026', U'\u20AC', U'\u2190', U'\u2192', U'\u2605', U'\u2713'}) {
    letters.push_back(c);
  }
  return letters;
}

struct Line {
  std::u32string text;
  float width = 0.0f;
};

float widthOf(const FontAtlas& font, const std::u32string& text, float scale) {
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    width += font.glyph(text[i]).advance * scale;
    if (i + 1 < text.size()) width += font.kerning(text[i], text[i + 1]) * scale;
  }
  return width;
}

std::vector<Line> wrapLines(const FontAtlas& font, const std::u32string& text, float scale,
                            float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string paragraph = text.substr(start, end - start);
    std::u32string current;
    size_t i = 0;
    while (i <= paragraph.size()) {
      const size_t space = std::min(paragraph.find(U' ', i), paragraph.size());
      const std::u32string word = paragraph.substr(i, space - i);
      const std::u32string candidate = current.empty() ? word : current + U' ' + word;
      if (!current.empty() && widthOf(font, candidate, scale) > maxWidth) {
        lines.push_back({current, widthOf(font, current, scale)});
        current = word;
      } else {
        current = candidate;
      }
      i = space + 1;
    }
    lines.push_back({current, widthOf(font, current, scale)});
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string findGameFont() {
  static constexpr std::array<const char*, 3> kCandidates{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"};
  for (const char* candidate : kCandidates) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return {};
}

bool FontAtlas::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read the font " + path;
    return false;
  }
  file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fontInfo_.assign(sizeof(stbtt_fontinfo), 0);
  auto* info = reinterpret_cast<stbtt_fontinfo*>(fontInfo_.data());
  if (file_.empty() ||
      !stbtt_InitFont(info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
    error = "the font " + path + " is not a TrueType font";
    return false;
  }
  scale_ = stbtt_ScaleForPixelHeight(info, kBaseSize);
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineGap_ = static_cast<float>(gap) * scale_;

  // Shelf packing: letters left to right in rows as tall as the tallest.
  struct Drawn {
    char32_t letter;
    int width, height, x, y;
    unsigned char* sdf;
    Glyph glyph;
  };
  std::vector<Drawn> drawn;
  int penX = 1;
  int penY = 1;
  int rowHeight = 0;
  for (char32_t letter : letterSet()) {
    const int codepoint = static_cast<int>(letter);
    if (letter != U' ' && stbtt_FindGlyphIndex(info, codepoint) == 0) continue;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info, codepoint, &advance, &bearing);
    Drawn d{letter, 0, 0, 0, 0, nullptr, {}};
    int xoff = 0;
    int yoff = 0;
    d.sdf = stbtt_GetCodepointSDF(info, scale_, codepoint, kSpread, 128,
                                  128.0f / static_cast<float>(kSpread), &d.width, &d.height, &xoff,
                                  &yoff);
    d.glyph.advance = static_cast<float>(advance) * scale_;
    d.glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
    d.glyph.size = {static_cast<float>(d.width), static_cast<float>(d.height)};
    if (d.sdf) {
      if (penX + d.width + 1 > kAtlasWidth) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
      }
      d.x = penX;
      d.y = penY;
      penX += d.width + 1;
      rowHeight = std::max(rowHeight, d.height);
    }
    drawn.push_back(d);
  }
  width_ = kAtlasWidth;
  height_ = 1;
  while (height_ < penY + rowHeight + 1) height_ *= 2;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  for (Drawn& d : drawn) {
    if (d.sdf) {
      for (int row = 0; row < d.height; ++row) {
        std::memcpy(&pixels_[static_cast<size_t>(d.y + row) * width_ + d.x],
                    d.sdf + static_cast<size_t>(row) * d.width, static_cast<size_t>(d.width));
      }
      stbtt_FreeSDF(d.sdf, nullptr);
      d.glyph.uv = {static_cast<float>(d.x) / width_, static_cast<float>(d.y) / height_,
                    static_cast<float>(d.width) / width_, static_cast<float>(d.height) / height_};
    }
    glyphs_[d.letter] = d.glyph;
  }
  const auto question = glyphs_.find(U'?');
  if (question != glyphs_.end()) missing_ = question->second;
  return true;
}

const Glyph& FontAtlas::glyph(char32_t letter) const {
  const auto found = glyphs_.find(letter);
  return found != glyphs_.end() ? found->second : missing_;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
  if (fontInfo_.empty()) return 0.0f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(
             &infoOf(fontInfo_), static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string letters;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t letter = byte;
    if (byte >= 0xF0) {
      extra = 3;
      letter = byte & 0x07;
    } else if (byte >= 0xE0) {
      extra = 2;
      letter = byte & 0x0F;
    } else if (byte >= 0xC0) {
      extra = 1;
      letter = byte & 0x1F;
    } else if (byte >= 0x80) {
      // A stray continuation byte: not a letter.
      letters.push_back(U'?');
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {
      letters.push_back(U'?');
      break;
    }
    for (int k = 1; k <= extra; ++k) {
      letter =
          (letter << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    }
    letters.push_back(letter);
    i += static_cast<size_t>(extra) + 1;
  }
  return letters;
}

TextBlock layoutText(const FontAtlas& font, std::string_view text, float pixelSize,
                     const glm::vec2& box, TextAlignment alignment) {
  TextBlock block;
  if (text.empty() || pixelSize <= 0.0f) return block;
  const float scale = pixelSize / FontAtlas::kBaseSize;
  const std::vector<Line> lines = wrapLines(font, decodeUtf8(text), scale, box.x);
  const float ascent = font.ascent() * scale;
  const float descent = font.descent() * scale;
  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + ascent - descent;
  float baseline = box.y * 0.5f + blockHeight * 0.5f - ascent;
  block.lines = static_cast<int>(lines.size());
  for (const Line& line : lines) {
    block.width = std::max(block.width, line.width);
    float pen = 0.0f;
    if (alignment == TextAlignment::Center) pen = (box.x - line.width) * 0.5f;
    if (alignment == TextAlignment::Right) pen = box.x - line.width;
    for (size_t i = 0; i < line.text.size(); ++i) {
      const Glyph& g = font.glyph(line.text[i]);
      if (g.size.x > 0.0f) {
        PlacedGlyph placed;
        placed.min = {pen + g.offset.x * scale, baseline - (g.offset.y + g.size.y) * scale};
        placed.max = {placed.min.x + g.size.x * scale, baseline - g.offset.y * scale};
        placed.uv = g.uv;
        block.glyphs.push_back(placed);
      }
      pen += g.advance * scale;
      if (i + 1 < line.text.size()) pen += font.kerning(line.text[i], line.text[i + 1]) * scale;
    }
    baseline -= lineHeight;
  }
  return block;
}

}  // namespace cc
