/*
 * Turns a TrueType file into a one-channel atlas of distance-field letters and places text with
 * it. Loading reads the file, sets up stb_truetype and the line metrics, then takes the letters
 * from the cache or draws, packs and stores them. The font file stays in memory afterwards,
 * because kerning is still looked up in it through stb_truetype. Layout decodes UTF-8, wraps the
 * words, then walks each line with a pen, scaling sizes measured at 48 pixels to the size asked
 * for. Wrapping and placing add up the same advances and kerning, so a line takes the width it was
 * measured at.
 */
#include "app/window/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "app/window/ui/Workers.h"

namespace cc {

namespace {

constexpr int kAtlasWidth = 1024;
// Bounds the height restoreLetters accepts from a cached header.
constexpr int kTallestAtlas = 4096;
// Raise when the letters are drawn differently in a way a rebuild of this
// file doesn't show (a new stb_truetype).
constexpr uint32_t kLettersVersion = 1;

// A letter in the cache: its code and eleven numbers (size, offset, advance,
// where in the atlas).
constexpr size_t kGlyphRecord = 4 + 10 * 4;
constexpr size_t kLettersHeader = 3 * 4;

// Appends raw bytes in the machine's own byte order, so what is saved only reads back on a machine
// of the same order.
void put(std::vector<uint8_t>& bytes, const void* value, size_t size) {
  const size_t at = bytes.size();
  bytes.resize(at + size);
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (size > 0) std::memcpy(bytes.data() + at, value, size);
}

// Reads `size` bytes at `at`, moving on; false past the end.
bool take(const std::vector<uint8_t>& bytes, size_t& at, void* value, size_t size) {
  if (at + size > bytes.size()) return false;
  std::memcpy(value, bytes.data() + at, size);
  at += size;
  return true;
}

// The whole file in one read; nothing when it can't be read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
  // Opening at the end makes tellg below give the file's size; the read then has to seek back to
  // the start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamsize size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file comes back as an empty vector, not as a failure; load turns it down itself.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

// The font info is kept as plain bytes so that Font.h needn't include stb_truetype; the bytes must
// have been filled by stbtt_InitFont before this view is used.
const stbtt_fontinfo& infoOf(const std::vector<uint8_t>& storage) {
  return *reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

// The letters the screens use: ASCII, the Latin-1 letters and a few signs.
std::vector<char32_t> letterSet() {
  std::vector<char32_t> letters;
  // 95 ASCII characters, 96 from Latin-1 and 13 signs make 204 at most; drawLetters leaves out
  // those the font lacks.
  for (char32_t c = 32; c < 127; ++c) letters.push_back(c);
  for (char32_t c = 160; c < 256; ++c) letters.push_back(c);
  for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                     U'\u2026', U'\u20AC', U'\u2190', U'\u2192', U'\u2605', U'\u2713'}) {
    letters.push_back(c);
  }
  return letters;
}

// A wrapped line with its width in output pixels, kept so that alignment needn't measure it again.
struct Line {
  std::u32string text;
  float width = 0.0f;
};

float widthOf(const FontAtlas& font, const std::u32string& text, float scale) {
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    width += font.glyph(text[i]).advance * scale;
    // Kerning belongs to a pair, so nothing is added after the last letter.
    if (i + 1 < text.size()) width += font.kerning(text[i], text[i + 1]) * scale;
  }
  return width;
}

// Greedy wrapping: each word joins the line while the result still fits, otherwise it starts the
// next one. At least one line always comes back, which layoutText relies on when it subtracts one
// from the count.
std::vector<Line> wrapLines(const FontAtlas& font, const std::u32string& text, float scale,
                            float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  // The test is <= so that text ending in a newline still gives its last, empty line: "a\n"
  // becomes "a" and "". With no newline left, end is the text's size and start steps past it,
  // ending the loop.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string paragraph = text.substr(start, end - start);
    std::u32string current;
    size_t i = 0;
    while (i <= paragraph.size()) {
      const size_t space = std::min(paragraph.find(U' ', i), paragraph.size());
      const std::u32string word = paragraph.substr(i, space - i);
      const std::u32string candidate = current.empty() ? word : current + U' ' + word;
      // A word wider than the box is not split: on an empty line it is taken whole and sticks out.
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

// Earlier candidates win, so the bold face is preferred.
std::string findGameFont() {
  static constexpr std::array<const char*, 3> kCandidates{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"};
  for (const char* candidate : kCandidates) {
    // The overload with an error code reports a path that can't be examined as false instead of
    // throwing.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
  }
  return {};
}

bool FontAtlas::load(const std::string& path, std::string& error, const PictureCache& cache,
                     Workers* workers) {
  std::optional<std::vector<uint8_t>> file = readFile(path);
  if (!file) {
    error = "can't read the font " + path;
    return false;
  }
  // The font info set up below points into these bytes, so file_ must not be changed or released
  // while kerning may still be asked for.
  file_ = std::move(*file);
  fontInfo_.assign(sizeof(stbtt_fontinfo), 0);
  auto* info = reinterpret_cast<stbtt_fontinfo*>(fontInfo_.data());
  if (file_.empty() ||
      !stbtt_InitFont(info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
    error = "the font " + path + " is not a TrueType font";
    return false;
  }
  // Scales the font so that ascent minus descent is 48 pixels. The descent is normally negative,
  // as it lies below the baseline.
  scale_ = stbtt_ScaleForPixelHeight(info, kBaseSize);
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineGap_ = static_cast<float>(gap) * scale_;

  const uint64_t version = cacheVersion();
  // Metrics and font info are ready by now, since the cache holds only letters and pixels. A
  // cached entry that doesn't restore is treated as absent: the letters are drawn and written
  // again.
  if (auto kept = cache.read("letters", version); kept && restoreLetters(*kept)) return true;
  drawLetters(workers);
  cache.write("letters", version, saveLetters());
  return true;
}

// Drawing a letter's distance field is the slow part: the letters are drawn
// side by side, then packed one after another as always.
void FontAtlas::drawLetters(Workers* workers) {
  const auto* info = reinterpret_cast<const stbtt_fontinfo*>(fontInfo_.data());
  // Shelf packing: letters left to right in rows as tall as the tallest.
  struct Drawn {
    char32_t letter;
    int width, height, x, y;
    unsigned char* sdf;
    Glyph glyph;
  };
  std::vector<Drawn> drawn;
  for (char32_t letter : letterSet()) {
    const int codepoint = static_cast<int>(letter);
    // Glyph index 0 means the font lacks the letter; leaving it out makes glyph() answer with the
    // question mark. The space is kept regardless, for its advance.
    if (letter != U' ' && stbtt_FindGlyphIndex(info, codepoint) == 0) continue;
    drawn.push_back({letter, 0, 0, 0, 0, nullptr, {}});
  }
  // Each call writes only to its own entry and the vector no longer grows, so calls may run side
  // by side. All must have finished before the packing reads the sizes.
  const auto draw = [&](int i) {
    Drawn& d = drawn[static_cast<size_t>(i)];
    const int codepoint = static_cast<int>(d.letter);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(info, codepoint, &advance, &bearing);
    int xoff = 0;
    int yoff = 0;
    // The edge is stored as 128 and each pixel of distance changes it by 128 / 8 = 16: 4 pixels
    // inside gives 192, 8 pixels outside gives 0. The picture has 8 pixels of padding on every
    // side for this fade, and its size and offset include it. A letter without an outline, such as
    // the space, gives null and keeps a size of zero.
    d.sdf = stbtt_GetCodepointSDF(info, scale_, codepoint, kSpread, 128,
                                  128.0f / static_cast<float>(kSpread), &d.width, &d.height, &xoff,
                                  &yoff);
    d.glyph.advance = static_cast<float>(advance) * scale_;
    d.glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
    d.glyph.size = {static_cast<float>(d.width), static_cast<float>(d.height)};
  };
  if (workers) {
    workers->forEach(static_cast<int>(drawn.size()), draw);
  } else {
    for (size_t i = 0; i < drawn.size(); ++i) draw(static_cast<int>(i));
  }
  // One empty pixel is left around each picture, so that smoothed sampling at its border doesn't
  // pick up a neighbour.
  int penX = 1;
  int penY = 1;
  int rowHeight = 0;
  for (Drawn& d : drawn) {
    if (!d.sdf) continue;
    // With the pen at 1000, a picture 30 wide would need 1031 pixels, more than 1024, so it opens
    // a new row.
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
  width_ = kAtlasWidth;
  // The height is the smallest power of two that holds the last row: rows ending at 260 need 261,
  // which gives 512. It has to be settled before the copying below, because the uv values divide
  // by it.
  height_ = 1;
  while (height_ < penY + rowHeight + 1) height_ *= 2;
  // Zero reads as far outside any letter, so the unused parts of the atlas draw nothing.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  glyphs_.clear();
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
  // A font without a question mark leaves an empty glyph: nothing drawn and no advance.
  const auto question = glyphs_.find(U'?');
  missing_ = question != glyphs_.end() ? question->second : Glyph{};
}

// The font file itself is part of the version: another DejaVu release draws
// other letters.
uint64_t FontAtlas::cacheVersion() const {
  uint64_t version = PictureCache::hash(file_);
  // The build time of this file counts too, so recompiling it, after a change to letterSet for
  // example, makes older cached letters unused.
  version = PictureCache::hash(__DATE__ " " __TIME__, version);
  const std::array<uint32_t, 4> numbers{kLettersVersion, static_cast<uint32_t>(kBaseSize),
                                        static_cast<uint32_t>(kSpread),
                                        static_cast<uint32_t>(kAtlasWidth)};
  return PictureCache::hash(
      std::span(reinterpret_cast<const uint8_t*>(numbers.data()), sizeof numbers), version);
}

// Layout: three header numbers, one 44-byte record per letter, then the pixels row by row. 204
// letters in a 1024 by 512 atlas take 12 + 8976 + 524288 = 533276 bytes. restoreLetters must read
// the same order.
std::vector<uint8_t> FontAtlas::saveLetters() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(kLettersHeader + glyphs_.size() * kGlyphRecord + pixels_.size());
  const std::array<uint32_t, 3> header{static_cast<uint32_t>(width_),
                                       static_cast<uint32_t>(height_),
                                       static_cast<uint32_t>(glyphs_.size())};
  put(bytes, header.data(), sizeof header);
  for (const auto& [letter, g] : glyphs_) {
    const uint32_t code = static_cast<uint32_t>(letter);
    // The tenth number is filler that restoreLetters reads and ignores; dropping it means changing
    // kGlyphRecord as well.
    const std::array<float, 10> numbers{g.size.x, g.size.y, g.offset.x, g.offset.y, g.advance,
                                        g.uv.x,   g.uv.y,   g.uv.z,     g.uv.w,     0.0f};
    put(bytes, &code, sizeof code);
    put(bytes, numbers.data(), sizeof numbers);
  }
  put(bytes, pixels_.data(), pixels_.size());
  return bytes;
}

bool FontAtlas::restoreLetters(const std::vector<uint8_t>& bytes) {
  size_t at = 0;
  std::array<uint32_t, 3> header{};
  if (!take(bytes, at, header.data(), sizeof header)) return false;
  const auto [width, height, count] = header;
  // The total must match exactly, so the reads below can't run past the end and their results
  // needn't be checked. The members are replaced only after this test, so refused bytes leave the
  // atlas as it was.
  if (width != kAtlasWidth || height == 0 || height > kTallestAtlas ||
      bytes.size() != kLettersHeader + count * kGlyphRecord + size_t{width} * height) {
    return false;
  }
  std::map<char32_t, Glyph> glyphs;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t code = 0;
    std::array<float, 10> n{};
    take(bytes, at, &code, sizeof code);
    take(bytes, at, n.data(), sizeof n);
    glyphs[static_cast<char32_t>(code)] =
        Glyph{{n[0], n[1]}, {n[2], n[3]}, n[4], {n[5], n[6], n[7], n[8]}};
  }
  glyphs_ = std::move(glyphs);
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  const auto question = glyphs_.find(U'?');
  missing_ = question != glyphs_.end() ? question->second : Glyph{};
  return true;
}

// The reference points into the atlas and doesn't outlast the next drawing or restoring of the
// letters.
const Glyph& FontAtlas::glyph(char32_t letter) const {
  const auto found = glyphs_.find(letter);
  return found != glyphs_.end() ? found->second : missing_;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
  // Letters restored without a loaded font have no kerning table to ask.
  if (fontInfo_.empty()) return 0.0f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(
             &infoOf(fontInfo_), static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

// The first byte tells how many follow, and each of those adds six bits: C3 A9 gives 3 * 64 + 41 =
// 233, the letter é.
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
    // Text cut off in the middle of a letter ends in one question mark instead of reading past its
    // end.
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
  // The baseline of the first line, with y up. For two lines with ascent 18, descent -6 and line
  // height 24, the block is 48 high; in a box 100 high the baseline is 50 + 24 - 18 = 56, which
  // leaves 26 free above and below.
  float baseline = box.y * 0.5f + blockHeight * 0.5f - ascent;
  block.lines = static_cast<int>(lines.size());
  for (const Line& line : lines) {
    block.width = std::max(block.width, line.width);
    float pen = 0.0f;
    // A line wider than the box makes the pen start negative, so it sticks out equally on both
    // sides.
    if (alignment == TextAlignment::Center) pen = (box.x - line.width) * 0.5f;
    if (alignment == TextAlignment::Right) pen = box.x - line.width;
    for (size_t i = 0; i < line.text.size(); ++i) {
      const Glyph& g = font.glyph(line.text[i]);
      if (g.size.x > 0.0f) {
        PlacedGlyph placed;
        // Glyph offsets run y down from the baseline while the box runs y up, hence the
        // subtraction; the picture's lower edge becomes min.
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
