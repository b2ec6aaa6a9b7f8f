// The save file's life: fresh install, reopening, and what happens when the file on disk is
// not a save we can use.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/SqliteStore.h"
#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

using test::LogLines;
using test::readFile;
using test::TempDir;
using test::writeFile;

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// Builds a database outside the store, the way another program (or an older build) would.
// noCheckpoint leaves the WAL on disk as a killed process would.
void runSql(const fs::path& file, const char* sql, bool noCheckpoint = false) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this helper alone, not the test that called it; gtest allows it here
  // because the function returns void.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // This has to be set before the close below: the last connection to close normally copies the
  // WAL into the main file and deletes it.
  if (noCheckpoint) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Not a database at all, and nothing like one: a fixed byte pattern, so a failure repeats.
std::string garbageBytes(char seed) {
  // The byte at i is seed + 31 * i, cut to eight bits. Two different letters as seeds therefore
  // give contents that differ at every position, which lets a test tell two kept files apart.
  std::string bytes(8192, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 31);
  return bytes;
}

// A real save spanning several pages, closed cleanly.
void writeSave(const fs::path& file) {
  // The closing brace destroys the store, so the file is closed before a caller starts cutting or
  // scribbling on it.
  SqliteStore store(file, {}, SqliteStore::Durability::ProcessKill);
  // 80 values of 300 bytes make 24000 bytes, more than five pages of 4096, so there are pages
  // beyond the first few to damage.
  for (int i = 0; i < 80; ++i) {
    store.setString("ghost-" + std::to_string(i), std::string(300, 'x'));
  }
}

void writeTruncatedSave(const fs::path& file) {
  writeSave(file);
  // Rounds half the size down to whole 4096-byte pages: 36864 bytes give 18432, then 4 pages, so
  // 16384 are left. The cut falls on a page boundary, and what is missing is whole pages.
  fs::resize_file(file, fs::file_size(file) / 2 / 4096 * 4096);
}

// The header and schema page are intact, so the file opens and prepares fine; only a full
// check of the pages finds the damage.
void writeSaveWithABadPage(const fs::path& file) {
  writeSave(file);
  // Opening with in as well as out keeps the existing contents; out alone would empty the file
  // first.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  // Offset 12304 lies 16 bytes into the fourth 4096-byte page. The 600 bytes end at 12904, well
  // before the next page at 16384.
  out.seekp(3 * 4096 + 16);
  const std::string scribble = garbageBytes('p').substr(0, 600);
  out.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
}

// Gtest builds a new fixture for each test, so folder and log start empty. The loggers point into
// log_, which outlives the stores because those are locals of the test body.
class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path savePath() const { return dir_ / "save.db"; }
  fs::path keptPath(int number) const {
    return withSuffix(savePath(), ".corrupt-" + std::to_string(number));
  }

  TempDir dir_;
  LogLines log_;
};

TEST_F(SqliteStoreTest, MissingFileIsAFreshInstall) {
  SqliteStore store(savePath(), log_.logger());
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(store.entries().empty());
  EXPECT_TRUE(fs::exists(savePath()));
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SqliteStoreTest, EmptyFileIsAFreshInstall) {
  writeFile(savePath(), "");
  SqliteStore store(savePath(), log_.logger());
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(log_.lines.empty());
  // An empty file counts as a new save, not a damaged one, so nothing is moved aside.
  EXPECT_FALSE(fs::exists(keptPath(1)));
}

TEST_F(SqliteStoreTest, ValuesSurviveReopenWithTheirTypes) {
  {
    // The inner scope closes this store before the file is opened again, so the reads below come
    // from disk.
    SqliteStore store(savePath(), log_.logger());
    store.setInt("coins", 250);
    store.setString("pilot", "Ada");
    // The same key is written as text and then as an int. After reopening it must hold just the
    // int, which is why three entries are expected from four writes.
    store.setString("slot", "was text");
    store.setInt("slot", 3);
  }
  SqliteStore reopened(savePath(), log_.logger());
  EXPECT_TRUE(reopened.isPersistent());
  EXPECT_EQ(reopened.getInt("coins"), 250);
  EXPECT_EQ(reopened.getString("pilot"), "Ada");
  EXPECT_EQ(reopened.getInt("slot"), 3);
  EXPECT_EQ(reopened.getString("slot", "none"), "none");
  EXPECT_EQ(reopened.entries().size(), 3u);
  EXPECT_TRUE(log_.lines.empty());
}

struct DamagedFile {
  const char* name;
  std::function<void(const fs::path&)> write;
};

const DamagedFile kDamagedFiles[] = {
    {"garbage bytes", [](const fs::path& file) { writeFile(file, garbageBytes('g')); }},
    {"truncated save", writeTruncatedSave},
    {"save with a scribbled page", writeSaveWithABadPage},
    {"another program's database",
     [](const fs::path& file) {
       // This is a perfectly valid SQLite file, so it has to be rejected for what it contains
       // rather than for broken pages.
       runSql(file, "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x');");
     }},
    {"our format tag on a mangled table",
     [](const fs::path& file) {
       runSql(file,
              "CREATE TABLE entries (key TEXT PRIMARY KEY); PRAGMA application_id = 1128485718;"
              "PRAGMA user_version = 1;");
     }},
};

TEST_F(SqliteStoreTest, DamagedFileIsKeptAsideAndAFreshSaveStarts) {
  for (const DamagedFile& damaged : kDamagedFiles) {
    SCOPED_TRACE(damaged.name);
    // Clears the previous case's save and kept file. With an old .corrupt-1 still there, the next
    // damaged file would get another number and the checks on keptPath(1) would look at the wrong
    // one.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    log_.lines.clear();
    damaged.write(savePath());
    // Read before any store opens the file, so it can be compared byte for byte with the kept
    // copy.
    const std::string original = readFile(savePath());

    {
      SqliteStore store(savePath(), log_.logger());
      EXPECT_TRUE(store.isPersistent());
      EXPECT_TRUE(store.entries().empty());
      store.setInt("coins", 7);
    }
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("is damaged"), std::string::npos) << log_.lines[0];
    EXPECT_NE(log_.lines[0].find(keptPath(1).string()), std::string::npos) << log_.lines[0];
    ASSERT_TRUE(fs::exists(keptPath(1)));
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(readFile(keptPath(1)) == original) << "the kept file was changed";

    SqliteStore fresh(savePath(), log_.logger());
    EXPECT_EQ(fresh.getInt("coins"), 7);
    // The count is still the one line from the first open, so reopening added none.
    EXPECT_EQ(log_.lines.size(), 1u) << "the fresh save must open cleanly";
  }
}

TEST_F(SqliteStoreTest, SecondDamageNeverOverwritesTheFirstKeptFile) {
  const std::string first = garbageBytes('a');
  const std::string second = garbageBytes('b');
  writeFile(savePath(), first);
  { SqliteStore store(savePath(), log_.logger()); }
  writeFile(savePath(), second);
  { SqliteStore store(savePath(), log_.logger()); }

  EXPECT_TRUE(readFile(keptPath(1)) == first) << "the first kept file was overwritten";
  EXPECT_TRUE(readFile(keptPath(2)) == second);
  ASSERT_EQ(log_.lines.size(), 2u);
  EXPECT_NE(log_.lines[1].find(keptPath(2).string()), std::string::npos) << log_.lines[1];
}

// A killed session leaves its WAL beside the main file. If the damaged file's WAL stayed
// behind, SQLite would replay it into the fresh save.
TEST_F(SqliteStoreTest, DamagedFileTakesItsWalWithIt) {
  // The table is created before the switch to WAL and the row inserted after it, so the row sits
  // in the -wal file when the connection closes.
  runSql(savePath(),
         "CREATE TABLE players (name TEXT); PRAGMA journal_mode = WAL;"
         "INSERT INTO players VALUES ('x');",
         true);
  ASSERT_TRUE(fs::exists(withSuffix(savePath(), "-wal")));

  SqliteStore store(savePath(), log_.logger());
  EXPECT_TRUE(store.isPersistent());
  // The suffix follows the whole kept name, save.db.corrupt-1-wal, which is where SQLite looks for
  // the WAL of a database called save.db.corrupt-1.
  EXPECT_TRUE(fs::exists(withSuffix(keptPath(1), "-wal")));
  EXPECT_EQ(log_.lines.size(), 1u);
  store.setInt("coins", 1);
  EXPECT_EQ(store.getInt("coins"), 1);
}

TEST_F(SqliteStoreTest, UncreatableFileFallsBackToMemory) {
  // A plain file stands where the path needs a folder, so creation fails whatever rights the user
  // running the tests has.
  writeFile(dir_ / "not-a-folder", "");
  SqliteStore store(dir_ / "not-a-folder" / "save.db", log_.logger());

  EXPECT_FALSE(store.isPersistent());
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_NE(log_.lines[0].find("could not create save file"), std::string::npos) << log_.lines[0];
  EXPECT_NE(log_.lines[0].find("not being saved"), std::string::npos) << log_.lines[0];
  EXPECT_FALSE(store.saveStatus().saving);
  store.setString("pilot", "Ada");
  EXPECT_EQ(store.getString("pilot"), "Ada");
}

TEST_F(SqliteStoreTest, NoSaveLocationFallsBackToMemory) {
  SqliteStore store(fs::path(), log_.logger());
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(log_.lines.size(), 1u);
  store.setInt("coins", 2);
  EXPECT_EQ(store.getInt("coins"), 2);
}

}  // namespace
}  // namespace cc
