// The pictures and letters drawn in code for the screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/window/ui/Font.h"
#include "app/window/ui/PictureArt.h"

namespace cc {
namespace {

// Tests the icons, backdrops and text drawn in code, with no window. Pictures are judged by how
// many pixels are more than half opaque, counted here from channel 3, and by comparing their
// bytes. The text tests share one atlas, loaded once before them, and are skipped when there is no
// font. Their expected positions follow from the box and the measured width, with some tolerance
// for the shapes of the letters.
int coveredPixels(const Bitmap& bitmap) {
  int covered = 0;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) covered += bitmap.at(x, y, 3) > 127;
  }
  return covered;
}

TEST(PictureArt, EveryIconIsDrawnAndUnknownNamesAreEmpty) {
  for (const char* name : {"coin", "lock", "more_games", "achievements", "leaderboard",
                           "speaker_on", "speaker_off", "car", "hand"}) {
    const Bitmap icon = drawIcon(name, 64);
    const int covered = coveredPixels(icon);
    // Of the 4096 pixels, more than 409 must be covered, which catches an icon left nearly blank.
    EXPECT_GT(covered, 64 * 64 / 10) << name;
    EXPECT_LT(covered, 64 * 64) << name << " leaves its corners clear";
  }
  // An unknown name gives a bitmap of no width, not an error.
  EXPECT_EQ(drawIcon("teapot", 64).width, 0);
  EXPECT_NE(drawIcon("speaker_on", 64).pixels, drawIcon("speaker_off", 64).pixels);
}

TEST(PictureArt, BackdropsCoverTheScreenAndDifferByScreen) {
  const Bitmap menu = drawBackdrop("menu_background", 160, 90);
  EXPECT_EQ(coveredPixels(menu), 160 * 90);
  EXPECT_NE(menu.pixels, drawBackdrop("settings_background", 160, 90).pixels);
  // Drawing must give the same bytes each time for the same name and size.
  EXPECT_EQ(menu.pixels, drawBackdrop("menu_background", 160, 90).pixels);
}

TEST(PictureArt, BlendLaysOneLayerOverAnother) {
  Bitmap bitmap(1, 1);
  // The pixel starts clear, so half-covered red keeps its full 255, and only the alpha is halved:
  // 0.5 of 255 is 127.5, rounded to 128.
  bitmap.blend(0, 0, 1.0f, 0.0f, 0.0f, 0.5f);
  EXPECT_EQ(bitmap.at(0, 0, 0), 255) << "alone, a half-covered pixel keeps its colour";
  EXPECT_EQ(bitmap.at(0, 0, 3), 128);
  bitmap.blend(0, 0, 0.0f, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(bitmap.at(0, 0, 0), 0);
  EXPECT_EQ(bitmap.at(0, 0, 1), 255);
  EXPECT_EQ(bitmap.at(0, 0, 3), 255);
  bitmap.blend(5, 5, 1.0f, 1.0f, 1.0f, 1.0f);  // outside: nothing happens
}

TEST(Utf8, LettersAreDecodedAndBrokenBytesShowAsQuestionMarks) {
  EXPECT_EQ(decodeUtf8("Ride!"), U"Ride!");
  EXPECT_EQ(decodeUtf8("caf\xc3\xa9 \xe2\x82\xac"), U"caf\u00e9 \u20ac");
  // The literal is split because a hex escape takes in every hex digit after it: written together,
  // the b would become part of \x80.
  EXPECT_EQ(decodeUtf8("a\x80"
                       "b"),
            U"a?b");
  // Two bytes of a three-byte letter are left at the end; together they show as one question mark,
  // not two.
  EXPECT_EQ(decodeUtf8("end\xe2\x82"), U"end?");
}

class FontTest : public ::testing::Test {
 protected:
  // Drawing the letters takes a moment: once for all the cases.
  static void SetUpTestSuite() {
    const std::string path = findGameFont();
    if (path.empty()) return;
    loaded = std::make_unique<FontAtlas>();
    std::string error;
    // A font that is found but fails to load is dropped, so the tests are skipped as if there were
    // none.
    if (!loaded->load(path, error)) loaded.reset();
  }
  static void TearDownTestSuite() { loaded.reset(); }
  void SetUp() override {
    if (!loaded) GTEST_SKIP() << "no usable DejaVu font here (fonts-dejavu-core)";
  }

  static inline std::unique_ptr<FontAtlas> loaded;
  const FontAtlas& font = *loaded;
};

TEST_F(FontTest, TextIsAlignedInItsBox) {
  const glm::vec2 box{400.0f, 60.0f};
  const TextBlock left = layoutText(font, "Play", 30.0f, box, TextAlignment::Left);
  const TextBlock middle = layoutText(font, "Play", 30.0f, box, TextAlignment::Center);
  const TextBlock right = layoutText(font, "Play", 30.0f, box, TextAlignment::Right);
  ASSERT_EQ(left.glyphs.size(), 4u);
  EXPECT_LT(left.glyphs.front().min.x, 5.0f);
  // Centring moves the first letter by half the free width, 400 less the width of the text.
  EXPECT_NEAR(middle.glyphs.front().min.x - left.glyphs.front().min.x, (box.x - left.width) / 2,
              0.5f);
  // A letter's picture reaches past its advance by the distance field's margin.
  const float margin = FontAtlas::kSpread * 30.0f / FontAtlas::kBaseSize;
  EXPECT_NEAR(right.glyphs.back().max.x - margin, box.x, 3.0f);
  // Centred up and down: the letters sit around the middle of the box.
  float low = 1e9f;
  float high = -1e9f;
  for (const PlacedGlyph& g : middle.glyphs) {
    low = std::min(low, g.min.y);
    high = std::max(high, g.max.y);
  }
  EXPECT_NEAR((low + high) / 2, box.y / 2, 6.0f);
}

TEST_F(FontTest, LongTextWrapsAtSpacesAndSizeScalesIt) {
  const std::string tip =
      "Tip: brake before the station, and keep it slow where the track says so.";
  EXPECT_EQ(layoutText(font, tip, 26.0f, {1100.0f, 60.0f}, TextAlignment::Center).lines, 1);
  const TextBlock narrow = layoutText(font, tip, 26.0f, {300.0f, 60.0f}, TextAlignment::Center);
  EXPECT_GE(narrow.lines, 3);
  // Three lines alone would not do: the widest must also fit the 300 it was given.
  EXPECT_LE(narrow.width, 300.0f);
  const float small = layoutText(font, "Coins", 20.0f, {400, 60}, TextAlignment::Left).width;
  const float big = layoutText(font, "Coins", 40.0f, {400, 60}, TextAlignment::Left).width;
  // Going from size 20 to 40 doubles the width, to within one point.
  EXPECT_NEAR(big, 2.0f * small, 1.0f);
  // The box has ample room for both letters, so the second line comes from the line break alone.
  EXPECT_EQ(layoutText(font, "A\nB", 20.0f, {400, 60}, TextAlignment::Left).lines, 2);
  EXPECT_TRUE(layoutText(font, "", 20.0f, {400, 60}, TextAlignment::Left).glyphs.empty());
}

}  // namespace
}  // namespace cc
