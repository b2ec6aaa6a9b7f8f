#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "TestPictures.h"

namespace cc {
namespace {

// A real JPEG whose frame header is made to claim another size.
std::string jpegClaiming(int width, int height) {
  std::string file = test::jpegOf(16, 16, 0x808080);
  const size_t frame = file.find("\xff\xc0");
  file[frame + 5] = static_cast<char>(height >> 8);
  file[frame + 6] = static_cast<char>(height);
  file[frame + 7] = static_cast<char>(width >> 8);
  file[frame + 8] = static_cast<char>(width);
  return file;
}

// A real JPEG with one more Huffman table segment in front whose code
// counts add up to `symbols` (all given): past 256 the system's decoder
// writes beyond its tables while merely reading the header.
std::string jpegWithHuffmanTable(int symbols) {
  std::string table = "\x10";  // an AC table in slot 0
  for (int length = 0; length < 16; ++length) {
    const int count = symbols / 16 + (length < symbols % 16 ? 1 : 0);
    table += static_cast<char>(count);
  }
  table += std::string(static_cast<size_t>(symbols), '\x01');
  const size_t size = table.size() + 2;
  const std::string segment = std::string("\xff\xc4") + static_cast<char>(size >> 8) +
                              static_cast<char>(size & 0xff) + table;
  const std::string file = test::jpegOf(8, 8, 0x404040);
  return file.substr(0, 2) + segment + file.substr(2);
}

// A real JPEG whose first Huffman table is replaced by one with a code
// of length 1 for two symbols: more codes than one bit can tell apart.
std::string jpegWithOversubscribedTable() {
  std::string file = test::jpegOf(8, 8, 0x404040);
  const size_t table = file.find("\xff\xc4") + 5;  // the first table's counts
  file[table] = 2;
  return file;
}

// A real JPEG whose scan asks for Huffman tables in slot 3, never defined.
std::string jpegUsingAnUndefinedTable() {
  std::string file = test::jpegOf(8, 8, 0x404040);
  const size_t scan = file.find("\xff\xda");
  const size_t components = static_cast<uint8_t>(file[scan + 4]);
  for (size_t i = 0; i < components; ++i) file[scan + 6 + 2 * i] = '\x33';
  return file;
}

std::string jpegWithJunkAfterFirstSegment() {
  const std::string file = test::jpegOf(8, 8, 0x404040);
  const size_t length = (static_cast<uint8_t>(file[4]) << 8) | static_cast<uint8_t>(file[5]);
  const size_t end = 4 + length;
  return file.substr(0, end) + "junk\xff\xc4" + file.substr(end);
}

std::string firstHalf(const std::string& file) {
  return file.substr(0, file.size() / 2);
}

std::string withoutLast(size_t count, const std::string& file) {
  return file.substr(0, file.size() - count);
}

// A JPEG for print, of one colour given as inks the way Adobe's programs
// store them (inverted: 255 is no ink): cyan, magenta, yellow, black.
std::string jpegOfInks(int width, int height, const std::array<uint8_t, 4>& inks) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), inks.begin(), inks.end());
  std::string file;
  tjhandle compressor = tjInitCompress();
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  if (tjCompress2(compressor, pixels.data(), width, 0, height, TJPF_CMYK, &bytes, &size, TJSAMP_444,
                  95, 0) == 0) {
    file.assign(reinterpret_cast<const char*>(bytes), size);
  }
  tjFree(bytes);
  tjDestroy(compressor);
  return file;
}

std::string corpusFile(const std::string& name) {
  std::ifstream in(std::string(COASTER_FUZZ_CORPUS) + "/picture/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  const char* error;  // "" when it decodes
};

TEST(PictureDecoderTest, RefusesWhatIsNotAWholeSensiblePicture) {
  const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,";
  const DecodeCase cases[] = {
      {"png", test::pngOf(5, 4, 0xff0000), ""},
      {"jpeg", test::jpegOf(8, 8, 0x00ff00), ""},
      {"png as wide as allowed", test::pngOf(kMaxPictureSide, 1, 0x000000), ""},
      {"png one pixel wider", test::pngOf(kMaxPictureSide + 1, 1, 0), "picture too large (4097x1)"},
      {"png one pixel taller", test::pngOf(1, kMaxPictureSide + 1, 0),
       "picture too large (1x4097)"},
      {"png header claiming 30000x30000", test::pngClaiming(30000, 30000),
       "picture too large (30000x30000)"},
      {"jpeg header claiming 30000x30000", jpegClaiming(30000, 30000),
       "picture too large (30000x30000)"},
      {"png header claiming more than its data", test::pngClaiming(64, 64), "damaged picture"},
      {"truncated png", firstHalf(test::pngOf(32, 32, 0x123456)), "damaged picture"},
      {"truncated jpeg", firstHalf(test::jpegOf(32, 32, 0x123456)), "damaged picture"},
      // Every table and the frame whole, the pixels not: the decoder would
      // pad the missing rows with grey.
      {"jpeg cut inside its pixel data", withoutLast(12, test::jpegOf(64, 64, 0x123456)),
       "damaged picture"},
      {"jpeg without its end marker", withoutLast(2, test::jpegOf(32, 32, 0x123456)),
       "damaged picture"},
      {"jpeg as wide as allowed", test::jpegOf(kMaxPictureSide, 8, 0x000000), ""},
      {"jpeg one pixel wider", test::jpegOf(kMaxPictureSide + 1, 8, 0),
       "picture too large (4097x8)"},
      {"jpeg with a Huffman table of 257 symbols", jpegWithHuffmanTable(257), "damaged picture"},
      {"jpeg with a Huffman table of 4080 symbols", jpegWithHuffmanTable(4080), "damaged picture"},
      {"jpeg with an oversubscribed Huffman table", jpegWithOversubscribedTable(),
       "damaged picture"},
      {"jpeg scan using an undefined Huffman table", jpegUsingAnUndefinedTable(),
       "damaged picture"},
      {"jpeg with junk between segments", jpegWithJunkAfterFirstSegment(), "damaged picture"},
      {"png with an empty data chunk", test::pngWithEmptyDataChunk(4, 4), "damaged picture"},
      {"png signature alone", std::string("\x89PNG\r\n\x1a\n", 8), "damaged picture"},
      {"empty", "", "not a picture"},
      {"html", "<html><body>not found</body></html>", "not a picture"},
      {"xml", "<?xml version=\"1.0\"?><GameData/>", "not a picture"},
      {"gif, a format the game doesn't take", gif, "not a picture"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture decoded = decodePicture(c.bytes);
    EXPECT_EQ(decoded.error, c.error);
    EXPECT_EQ(decoded.image.empty(), !std::string(c.error).empty());
  }
}

// What fuzzing found in the decoders this one has used, kept in the fuzz
// corpus; each must be refused without a sanitizer report.
TEST(PictureDecoderTest, RefusesTheInputsFuzzingFound) {
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      // Entropy-coded data that ran the old JPEG decoder into a shift by 32.
      {"regression-grow-buffer-shift.jpg", "damaged picture"},
      // Huffman tables that made it read and write outside its own.
      {"regression-huffman-overflow.jpg", "damaged picture"},
      {"regression-huffman-overrun.jpg", "damaged picture"},
      // An empty data chunk the PNG decoder copies from a buffer not made yet.
      {"regression-empty-idat.png", "damaged picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = corpusFile(c.file);
    ASSERT_FALSE(bytes.empty()) << "missing from the corpus";
    const DecodedPicture decoded = decodePicture(bytes);
    EXPECT_EQ(decoded.error, c.error);
    EXPECT_TRUE(decoded.image.empty());
  }
}

// The fuzz corpus's seeds are pictures of every kind the game may be sent;
// a decoder that refuses one of them is a decoder the fuzzer can't get past.
TEST(PictureDecoderTest, DecodesTheFuzzSeedsOfEveryKind) {
  const struct {
    const char* file;
    int width;
    int height;
  } cases[] = {
      {"jpeg-1ch-q30.jpg", 17, 9},          // grey
      {"jpeg-3ch-q95.jpg", 17, 9},          // colour, baseline
      {"jpeg-3ch-progressive.jpg", 17, 9},  // colour, progressive, subsampled
      {"jpeg-4ch-print.jpg", 17, 9},        // inks for print
      {"png-1ch.png", 8, 6},                // grey
      {"png-2ch.png", 8, 6},                // grey with alpha
      {"png-4ch.png", 8, 6},                // colour with alpha
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string bytes = corpusFile(c.file);
    ASSERT_FALSE(bytes.empty()) << "missing from the corpus";
    const DecodedPicture decoded = decodePicture(bytes);
    EXPECT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.image.width(), c.width);
    EXPECT_EQ(decoded.image.height(), c.height);
  }
}

TEST(PictureDecoderTest, KeepsEveryQuarterInItsPlace) {
  const test::Quarters colours = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
  const struct {
    const char* name;
    std::string bytes;
    int tolerance;  // JPEG is lossy
  } cases[] = {
      {"png", test::pngOfQuarters(32, colours), 0},
      {"jpeg", test::jpegOfQuarters(32, colours), 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedPicture decoded = decodePicture(c.bytes);
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.image.width(), 32);
    ASSERT_EQ(decoded.image.height(), 32);
    const int centres[4][2] = {{8, 8}, {24, 8}, {8, 24}, {24, 24}};
    for (size_t quarter = 0; quarter < 4; ++quarter) {
      SCOPED_TRACE(quarter);
      const uint32_t pixel = decoded.image.pixel(centres[quarter][0], centres[quarter][1]);
      for (int shift : {24, 16, 8}) {
        const int expected = static_cast<int>((colours[quarter] << 8) >> shift) & 0xff;
        EXPECT_NEAR(static_cast<int>(pixel >> shift) & 0xff, expected, c.tolerance);
      }
      EXPECT_EQ(pixel & 0xff, 0xffu);
    }
  }
}

TEST(PictureDecoderTest, GivesEveryPixelAsRgba) {
  const DecodedPicture png = decodePicture(test::pngOf(3, 2, 0x336699));
  ASSERT_EQ(png.error, "");
  EXPECT_EQ(png.image.width(), 3);
  EXPECT_EQ(png.image.height(), 2);
  EXPECT_EQ(png.image.pixels().size(), 3u * 2u * 4u);
  EXPECT_EQ(png.image.pixel(0, 0), 0x336699ffu);
  EXPECT_EQ(png.image.pixel(2, 1), 0x336699ffu);
  EXPECT_EQ(png.image.pixel(3, 0), 0u) << "outside the picture";

  // JPEG is lossy: a flat colour comes back close, not exact. A print
  // JPEG's inks come back as the light they leave, half of it under half
  // black.
  const struct {
    const char* name;
    std::string bytes;
    uint32_t rgb;
  } jpegs[] = {
      {"jpeg", test::jpegOf(8, 8, 0xc08040), 0xc08040},
      {"print jpeg", jpegOfInks(8, 8, {0xff, 0x80, 0x00, 0xff}), 0xff8000},
      {"print jpeg under half black", jpegOfInks(8, 8, {0xff, 0x80, 0x00, 0x80}), 0x804000},
  };
  for (const auto& c : jpegs) {
    SCOPED_TRACE(c.name);
    const DecodedPicture jpeg = decodePicture(c.bytes);
    ASSERT_EQ(jpeg.error, "");
    const uint32_t pixel = jpeg.image.pixel(4, 4);
    EXPECT_NEAR(static_cast<int>(pixel >> 24), static_cast<int>(c.rgb >> 16), 4);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((c.rgb >> 8) & 0xff), 4);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), static_cast<int>(c.rgb & 0xff), 4);
    EXPECT_EQ(pixel & 0xff, 0xffu);
  }
}

TEST(RgbaImageTest, SizeMustMatchThePixels) {
  EXPECT_TRUE(RgbaImage(2, 2, std::vector<uint8_t>(15)).empty());
  EXPECT_TRUE(RgbaImage(0, 4, {}).empty());
  EXPECT_TRUE(RgbaImage(-1, -4, std::vector<uint8_t>(16)).empty());
  EXPECT_FALSE(RgbaImage(2, 2, std::vector<uint8_t>(16)).empty());
  EXPECT_EQ(RgbaImage().pixel(0, 0), 0u);
}

TEST(RgbaImageTest, PlaceholderIsAPlainOpaqueCard) {
  const RgbaImage card = RgbaImage::placeholder();
  ASSERT_FALSE(card.empty());
  const uint32_t middle = card.pixel(card.width() / 2, card.height() / 2);
  const uint32_t edge = card.pixel(0, 0);
  EXPECT_EQ(middle & 0xff, 0xffu);
  EXPECT_EQ(edge & 0xff, 0xffu);
  EXPECT_NE(middle, edge) << "a frame sets it apart from a grey picture";
  // Neutral: grey, no colour cast.
  EXPECT_EQ(middle >> 24, (middle >> 16) & 0xff);
  EXPECT_EQ(middle >> 24, (middle >> 8) & 0xff);
}

}  // namespace
}  // namespace cc
