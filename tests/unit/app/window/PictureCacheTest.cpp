// Pictures kept between runs, and drawn side by side on the workers: what
// comes back from the cache or the workers must be exactly what drawing it
// on the spot gives, and a cache file that is not right must never be used.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/window/ui/Font.h"
#include "app/window/ui/PictureArt.h"
#include "app/window/ui/PictureCache.h"
#include "app/window/ui/Workers.h"
#include "platform/services/TemporaryFolder.h"

namespace cc {
namespace {

namespace fs = std::filesystem;

// Checks that a picture kept on disk or drawn in pieces on worker threads matches, byte for byte,
// the same picture drawn plainly. The cache is tried alone first, on a scratch folder, then the
// workers alone, then the backdrops drawn in bands and the letters, whose loading uses both the
// cache and the workers. A read that can't be trusted to match gives no value, so the caller draws
// again and writes over the file. The letter tests need a font from the system and are skipped
// without one.
TEST(PictureCacheFolder, FollowsTheXdgRules) {
  struct Case {
    const char* what;
    const char* xdgCacheHome;
    const char* home;
    const char* folder;
  };
  for (const Case& c : {
           Case{"XDG_CACHE_HOME wins", "/cache", "/home/ada", "/cache/coaster-conductor/pictures"},
           Case{"unset falls back to HOME", "", "/home/ada",
                "/home/ada/.cache/coaster-conductor/pictures"},
           Case{"relative XDG_CACHE_HOME is ignored", "cache", "/home/ada",
                "/home/ada/.cache/coaster-conductor/pictures"},
           Case{"neither: nowhere", "", "", ""},
       }) {
    EXPECT_EQ(PictureCache::folderFor(c.xdgCacheHome, c.home), fs::path(c.folder)) << c.what;
  }
}

class PictureCacheTest : public ::testing::Test {
 protected:
  // The members are built before this runs. With an empty scratch path the folder would become the
  // relative path "pictures", so a failure here stops the test before anything is written there.
  void SetUp() override { ASSERT_FALSE(scratch.path().empty()) << scratch.error(); }
  fs::path fileOf(const std::string& name) const { return folder / (name + ".pict"); }
  // Damages a kept file in place: reads it whole, lets the change edit the bytes, and writes them
  // back. The inner block closes the reading stream before the file is opened again for writing.
  void rewrite(const std::string& name, const std::function<void(std::string&)>& change) const {
    std::string file;
    {
      std::ifstream in(fileOf(name), std::ios::binary);
      file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    change(file);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next read sees the whole file.
    std::ofstream(fileOf(name), std::ios::binary | std::ios::trunc) << file;
  }

  // Declared first because members are built in this order: the folder needs the scratch path, and
  // the cache needs the folder.
  TemporaryFolder scratch;
  // The fixture does not create this folder, so the first write has to. It lies one level down, so
  // a name that climbs out still lands inside the scratch folder.
  fs::path folder = scratch.path() / "pictures";
  PictureCache cache{folder};
  std::vector<uint8_t> bytes = std::vector<uint8_t>(1000, 7);
};

TEST_F(PictureCacheTest, WhatIsWrittenComesBackForItsVersionOnly) {
  bytes[999] = 42;
  ASSERT_TRUE(cache.write("menu_background", 5, bytes));
  EXPECT_EQ(cache.read("menu_background", 5), bytes);
  // The version must match exactly; the file held here is version 5, and asking for 6 finds
  // nothing.
  EXPECT_FALSE(cache.read("menu_background", 6)) << "a changed drawing is drawn again";
  EXPECT_FALSE(cache.read("levels_background", 5));
  // Written again, the newer version replaces the old.
  ASSERT_TRUE(cache.write("menu_background", 6, std::vector<uint8_t>(10, 1)));
  EXPECT_EQ(cache.read("menu_background", 6), std::vector<uint8_t>(10, 1));
  // One file serves each name, so writing version 6 leaves no way back to version 5.
  EXPECT_FALSE(cache.read("menu_background", 5));
  // Nothing is left aside.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PictureCacheTest, DamagedFilesReadAsMissing) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
  };
  // The kept file is a 40-byte header and then the picture, 1040 bytes here. Index size - 10 is
  // therefore 1030, well inside the picture, and resize(40) leaves the header alone. The last case
  // sets byte 31, the top one of the eight-byte size that starts at 24, which makes the size
  // enormous.
  const std::vector<Case> cases{
      {"cut short", [](std::string& b) { b.resize(b.size() - 1); }},
      {"longer than it says", [](std::string& b) { b += "x"; }},
      {"a byte of the picture changed", [](std::string& b) { b[b.size() - 10] ^= 1; }},
      {"not a cache file", [](std::string& b) { b[0] = 'X'; }},
      {"only a header", [](std::string& b) { b.resize(40); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"a size far too large", [](std::string& b) { b[8 + 4 + 4 + 8 + 7] = 0x7f; }},
  };
  for (const Case& c : cases) {
    // A whole file is written for each case, so one kind of damage never adds to another.
    ASSERT_TRUE(cache.write("icons", 1, bytes));
    rewrite("icons", c.change);
    EXPECT_FALSE(cache.read("icons", 1)) << c.what;
    // The game draws it again and writes it over the damaged one.
    ASSERT_TRUE(cache.write("icons", 1, bytes)) << c.what;
    EXPECT_EQ(cache.read("icons", 1), bytes) << c.what;
  }
}

TEST_F(PictureCacheTest, OnlyPlainNamesAreKeptAndOnlyInsideTheFolder) {
  // Names become file names, so separators of either kind, a leading dot, spaces and the empty
  // name are refused by both write and read.
  for (const char* name : {"../escape", "a/b", "", ".hidden", "name with space", "x\\y"}) {
    EXPECT_FALSE(cache.write(name, 1, bytes)) << name;
    EXPECT_FALSE(cache.read(name, 1)) << name;
  }
  // From the "pictures" folder, "../escape" would have ended up exactly here.
  EXPECT_FALSE(fs::exists(scratch.path() / "escape.pict"));
  EXPECT_TRUE(cache.write("letters-2_b", 1, bytes));
  // Without a folder nothing is kept, and nothing fails.
  const PictureCache nowhere;
  EXPECT_FALSE(nowhere.write("icons", 1, bytes));
  EXPECT_FALSE(nowhere.read("icons", 1));
}

TEST_F(PictureCacheTest, AFolderThatCantBeMadeKeepsNothing) {
  // A plain file stands where a folder is needed, so making the folder fails whatever rights the
  // user running the test has.
  std::ofstream(scratch.path() / "file") << "in the way";
  const PictureCache blocked(scratch.path() / "file" / "pictures");
  EXPECT_FALSE(blocked.write("icons", 1, bytes));
  EXPECT_FALSE(blocked.read("icons", 1));
}

TEST(Workers, EveryPartRunsOnceAndFinishComesLast) {
  for (int threads : {0, 1, 4}) {
    Workers workers(threads);
    // Atomics can't be copied or moved, so the vector gets its full size at once and never grows.
    // Each count starts at 0.
    std::vector<std::atomic<int>> runs(50);
    // Starting at -1 tells a finish step that never ran from one that ran before any part did.
    std::atomic<int> finishedAfter{-1};
    std::atomic<int> done{0};
    const std::shared_future<void> ready = workers.split(
        50,
        [&](int part) {
          runs[static_cast<size_t>(part)]++;
          done++;
        },
        [&] { finishedAfter = done.load(); });
    // The calling thread works on parts too while it waits. The wait must end before the checks,
    // and before the loop body ends, since the lambdas hold references to its locals.
    workers.helpUntil(ready);
    for (const std::atomic<int>& count : runs) EXPECT_EQ(count, 1) << threads << " threads";
    EXPECT_EQ(finishedAfter, 50) << threads << " threads";

    std::vector<int> squares(100, 0);
    // No wait follows, so forEach must return only when every index is done. Each call writes its
    // own element, so no lock is needed.
    workers.forEach(100, [&](int i) { squares[static_cast<size_t>(i)] = i * i; });
    EXPECT_EQ(squares[99], 99 * 99);
    // Splitting into no parts must still give a future that can be waited on.
    EXPECT_TRUE(workers.split(0, [](int) {}).valid());
  }
}

TEST(Workers, GoingAwayDropsWhatHasNotStarted) {
  // Declared outside the block so that it outlives the workers that count on it.
  std::atomic<int> started{0};
  {
    Workers workers(1);
    // One thread would need at least a second for 1000 parts of 1 ms each, but the workers are
    // destroyed right after the split, so parts still waiting must be dropped.
    workers.split(1000, [&](int) {
      started++;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  EXPECT_LT(started, 1000);
}

TEST(PictureArt, BackdropsDrawnInBandsAreTheSameAsDrawnWhole) {
  const Bitmap whole = drawBackdrop("loading_background", 96, 54);
  Bitmap banded(96, 54);
  // Uneven bands, out of order, and past the bottom.
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{40, 60}, {0, 7}, {7, 40}}) {
    drawBackdropRows(banded, "loading_background", from, to);
  }
  EXPECT_EQ(banded.pixels, whole.pixels);
}

// The letters: from the cache, drawn on workers or drawn alone, always the
// same atlas.
TEST(FontCache, LettersFromTheCacheOrTheWorkersMatchLettersDrawnAlone) {
  const std::string path = findGameFont();
  if (path.empty()) GTEST_SKIP() << "no DejaVu font here (fonts-dejavu-core)";
  TemporaryFolder scratch;
  const PictureCache cache(scratch.path());
  std::string error;
  FontAtlas alone;
  ASSERT_TRUE(alone.load(path, error)) << error;
  // The saved bytes of an atlas loaded without cache or workers are the measure for all the
  // others.
  const std::vector<uint8_t> expected = alone.saveLetters();

  Workers workers(3);
  FontAtlas drawn;
  // The cache is still empty here, so this load draws the letters and leaves letters.pict for the
  // next one.
  ASSERT_TRUE(drawn.load(path, error, cache, &workers)) << error;
  EXPECT_EQ(drawn.saveLetters(), expected) << "drawn side by side";
  const fs::path file = scratch.path() / "letters.pict";
  ASSERT_TRUE(fs::exists(file));

  FontAtlas kept;
  ASSERT_TRUE(kept.load(path, error, cache)) << error;
  EXPECT_EQ(kept.saveLetters(), expected) << "from the cache";
  EXPECT_EQ(kept.glyph(U'A').advance, alone.glyph(U'A').advance);
  // The atlas has no snowman, so its place in the picture is that of the question mark.
  EXPECT_EQ(kept.glyph(U'\u2603').uv, alone.glyph(U'?').uv) << "a missing letter shows as ?";
  EXPECT_EQ(kept.kerning(U'A', U'V'), alone.kerning(U'A', U'V'));

  // A damaged cache file is drawn again, and mended.
  fs::resize_file(file, fs::file_size(file) - 100);
  FontAtlas mended;
  ASSERT_TRUE(mended.load(path, error, cache)) << error;
  EXPECT_EQ(mended.saveLetters(), expected);
  // The cut file was 100 bytes short; its full length shows that the load wrote it again, header
  // and letters.
  EXPECT_EQ(fs::file_size(file), 40 + expected.size());
}

TEST(FontCache, LettersThatDontMakeAWholeAtlasAreRefused) {
  const std::string path = findGameFont();
  if (path.empty()) GTEST_SKIP() << "no DejaVu font here (fonts-dejavu-core)";
  std::string error;
  FontAtlas font;
  ASSERT_TRUE(font.load(path, error)) << error;
  const std::vector<uint8_t> good = font.saveLetters();
  FontAtlas other;
  EXPECT_TRUE(other.restoreLetters(good));
  std::vector<uint8_t> bad = good;
  bad.pop_back();
  EXPECT_FALSE(other.restoreLetters(bad)) << "cut short";
  // Each case starts again from the good bytes, so only one thing is wrong at a time.
  bad = good;
  bad[8] = 0xff;  // far more letters than there are bytes for
  EXPECT_FALSE(other.restoreLetters(bad));
  bad = good;
  bad[0] = 1;  // an atlas of another width
  EXPECT_FALSE(other.restoreLetters(bad));
  EXPECT_FALSE(other.restoreLetters({}));
}

}  // namespace
}  // namespace cc
