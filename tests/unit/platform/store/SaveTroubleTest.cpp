// A player's progress against a disk that misbehaves: passing trouble (a full disk, a
// write-protected file, folder or journal) must never cost the save, odd things at the save
// path are refused rather than moved, a newer save is left for a newer build, and a single
// unusable value costs that key alone.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/SqliteStore.h"
#include "platform/store/StoreTransaction.h"
#include "tests/unit/platform/store/FaultyVfs.h"
#include "tests/unit/platform/store/StoreTestSupport.h"

namespace cc {
namespace {

using test::DiskFault;
using test::FaultyVfs;
using test::LogLines;
using test::readFile;
using test::TempDir;

namespace fs = std::filesystem;

// Appends to the file name itself, so save.db with "-wal" gives save.db-wal. The /= operator would
// give a path inside save.db instead.
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Changes the save over a plain SQLite connection, past the store. A failed ASSERT leaves only
// this helper, so the calling test carries on after it.
void runSql(const fs::path& file, const std::string& sql, bool noCheckpoint = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Closing the last connection normally copies the WAL into the main file and deletes it. With
  // this option the WAL stays on disk, as it does when a session is killed.
  if (noCheckpoint) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A player some levels in, saved and closed cleanly.
void writeProgress(const fs::path& file) {
  // The store gets an empty logger instead of log_, so nothing from this setup counts towards the
  // exact line counts the tests check. Its destructor closes the file on return, before the caller
  // goes on.
  SqliteStore store(file, {});
  ASSERT_TRUE(store.isPersistent());
  store.setInt("totalMoney", 250);
  store.setInt("totalScore", 900);
  store.setInt("unlockLevels", 4);
  store.setString("coaster2", "unlock");
}

class SaveTroubleTest : public ::testing::Test {
 protected:
  fs::path savePath() const { return dir_ / "save.db"; }
  // The tests check only that this file is absent: finding it would mean the store had set the
  // save aside.
  fs::path keptPath() const { return withSuffix(savePath(), ".corrupt-1"); }
  void expectNoSidecars() const {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(fs::exists(withSuffix(savePath(), suffix))) << suffix;
    }
  }

  TempDir dir_;
  LogLines log_;
  // Must come after dir_, whose path the constructor reads. It registers itself as SQLite's
  // default file layer, so it is in place before a test body opens its first store, and goes away
  // after the stores local to that body are closed.
  FaultyVfs disk_{dir_.path()};
};

struct PassingTrouble {
  const char* name;
  DiskFault fault;
  // The last session was killed, leaving its WAL (with the latest coins) beside the save.
  bool walLeftBehind;
  // A part of the text expected in SaveStatus::reason, not the whole message.
  const char* reason;
};

const PassingTrouble kPassingTroubles[] = {
    {"full disk", DiskFault::DiskFull, false, "the disk is full"},
    {"full disk after a killed session", DiskFault::DiskFull, true, "the disk is full"},
    {"write-protected file", DiskFault::ReadOnlyFile, false, "write-protected"},
    {"write-protected folder", DiskFault::ReadOnlyFolder, false, "can't be opened for writing"},
    {"write-protected journal", DiskFault::ReadOnlySidecars, true, "write-protected"},
};

// Each case saves progress, breaks the disk, plays a session on it, then repairs the disk and
// opens the save again. The file must come through byte for byte, and the later session must find
// the player's old values.
TEST_F(SaveTroubleTest, PassingTroubleKeepsTheSaveAndPlaysOnWhatItHolds) {
  for (const PassingTrouble& trouble : kPassingTroubles) {
    SCOPED_TRACE(trouble.name);
    // Empties the folder but keeps its path, because FaultyVfs picks the files it affects by that
    // path prefix.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    log_.lines.clear();
    writeProgress(savePath());
    int32_t coins = 250;
    if (trouble.walLeftBehind) {
      // The 300 coins reach only the WAL, while the main file still says 250. Reading 300 below
      // therefore proves that the store took the WAL into account, even though it could not save.
      runSql(savePath(), "UPDATE entries SET int_value = 300 WHERE key = 'totalMoney'", true);
      ASSERT_TRUE(fs::exists(withSuffix(savePath(), "-wal")));
      coins = 300;
    }
    // Taken after the WAL is in place and before the fault is set, so the later comparison covers
    // just what the store under test did to the main file.
    const std::string before = readFile(savePath());

    disk_.set(trouble.fault);
    {
      // The inner scope closes the store before the log and the file are checked, so anything done
      // while closing is covered too.
      SqliteStore store(savePath(), log_.logger());
      EXPECT_FALSE(store.isPersistent());
      const SaveStatus status = store.saveStatus();
      EXPECT_FALSE(status.saving);
      EXPECT_FALSE(status.inUseElsewhere);
      EXPECT_TRUE(contains(status.reason, trouble.reason)) << status.reason;
      EXPECT_EQ(store.getInt("totalMoney"), coins);
      EXPECT_EQ(store.getInt("totalScore"), 900);
      EXPECT_EQ(store.getInt("unlockLevels"), 4);
      EXPECT_EQ(store.getString("coaster2"), "unlock");
      // The session itself plays on normally.
      store.setInt("totalMoney", 999);
      EXPECT_EQ(store.getInt("totalMoney"), 999);
    }
    // One line for the whole session: neither the setInt that could not be saved nor the closing
    // may add another.
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(contains(log_.lines[0], "left it as it is")) << log_.lines[0];
    EXPECT_TRUE(contains(log_.lines[0], "not being saved")) << log_.lines[0];
    EXPECT_FALSE(fs::exists(keptPath())) << "a healthy save was shelved";
    // Comparing inside EXPECT_TRUE keeps the raw bytes of the database out of the failure message,
    // which EXPECT_EQ would print.
    EXPECT_TRUE(readFile(savePath()) == before) << "the save file was changed";

    disk_.set(DiskFault::None);
    SqliteStore later(savePath(), log_.logger());
    EXPECT_TRUE(later.isPersistent());
    // The 999 set during the trouble lived in that session alone. The file gives back 250, or 300
    // where a WAL was left behind, and opening it adds no log line.
    EXPECT_EQ(later.getInt("totalMoney"), coins);
    EXPECT_EQ(later.getInt("unlockLevels"), 4);
    EXPECT_EQ(log_.lines.size(), 1u) << log_.lines.back();
  }
}

TEST_F(SaveTroubleTest, NoFreshSaveIsLeftWhereNoneCouldBeCreated) {
  // The two faults strike at different points: DiskFull lets the file be created and fails the
  // writes, while ReadOnlyFolder refuses to create it. The folder is not emptied between them, so
  // the second case also relies on the first leaving nothing behind.
  for (DiskFault fault : {DiskFault::DiskFull, DiskFault::ReadOnlyFolder}) {
    SCOPED_TRACE(static_cast<int>(fault));
    log_.lines.clear();
    disk_.set(fault);
    {
      SqliteStore store(savePath(), log_.logger());
      EXPECT_FALSE(store.isPersistent());
      EXPECT_FALSE(store.saveStatus().saving);
      store.setInt("totalMoney", 5);
      EXPECT_EQ(store.getInt("totalMoney"), 5);
    }
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(contains(log_.lines[0], "could not create save file")) << log_.lines[0];
    EXPECT_FALSE(fs::exists(savePath())) << "an empty save was left behind";
    expectNoSidecars();
    disk_.set(DiskFault::None);
  }
}

// The disk fills up in the middle of a session: the game goes on with every value the
// player earned, says so once, and the file keeps its last whole commit.
TEST_F(SaveTroubleTest, DiskFillingUpMidSessionKeepsThePlayersValues) {
  writeProgress(savePath());
  // Opened while the disk still works, so the fault hits a store that is already saving. FaultyVfs
  // looks at the fault on every write, which lets it take effect on files that are already open.
  SqliteStore store(savePath(), log_.logger());
  ASSERT_TRUE(store.isPersistent());
  ASSERT_TRUE(store.saveStatus().saving);

  disk_.set(DiskFault::DiskFull);
  // The reads inside the batch must see the current values: 250 + 100 gives 350 and 900 + 100
  // gives 1000, although none of it can be written.
  store.batch([&] {
    store.setInt("totalMoney", store.getInt("totalMoney") + 100);
    store.setInt("totalScore", store.getInt("totalScore") + 100);
    store.setInt("unlockLevels", 5);
  });
  // A second change after the failed batch: it must also be readable, yet add no second log line.
  store.setString("coaster3", "unlock");
  EXPECT_EQ(store.getInt("totalMoney"), 350);
  EXPECT_EQ(store.getInt("totalScore"), 1000);
  EXPECT_EQ(store.getInt("unlockLevels"), 5);
  EXPECT_EQ(store.getString("coaster3"), "unlock");
  EXPECT_EQ(store.getString("coaster2"), "unlock");
  EXPECT_FALSE(store.saveStatus().saving);
  EXPECT_TRUE(contains(store.saveStatus().reason, "the disk is full"));
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_TRUE(contains(log_.lines[0], "from here on progress is not being saved")) << log_.lines[0];

  disk_.set(DiskFault::None);
  // The first store is still in scope and holds 350 coins, so the 250 read here can only come from
  // the file. All three batch values must be the old ones, since a batch reaches the file whole or
  // not at all.
  SqliteStore later(savePath(), log_.logger());
  EXPECT_EQ(later.getInt("totalMoney"), 250) << "half of a batch reached the file";
  EXPECT_EQ(later.getInt("totalScore"), 900);
  EXPECT_EQ(later.getInt("unlockLevels"), 4);
  EXPECT_FALSE(later.hasKey("coaster3"));
}

struct OddThing {
  const char* name;
  std::function<bool(const fs::path&)> make;  // false: can't be made here (not root)
};

const OddThing kOddThings[] = {
    {"folder", [](const fs::path& at) { return fs::create_directory(at); }},
    {"named pipe", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0644) == 0; }},
    {"link to /dev/null",
     [](const fs::path& at) {
       // This overload throws on failure, so reaching the return means the link exists.
       fs::create_symlink("/dev/null", at);
       return true;
     }},
    {"device node",
     [](const fs::path& at) {
       // The mknod call is tried only as root. If root is refused as well, as in some containers,
       // the result is false and the case is skipped rather than failed.
       return ::geteuid() == 0 && ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     }},
};

TEST_F(SaveTroubleTest, WhatIsNotARegularFileIsRefusedAndNeverMoved) {
  for (const OddThing& odd : kOddThings) {
    SCOPED_TRACE(odd.name);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    log_.lines.clear();
    if (!odd.make(savePath())) {
      std::cout << "[ SKIPPED  ] a " << odd.name << " needs root to be made\n";
      // Moves on to the next case, where GTEST_SKIP would end the whole test.
      continue;
    }
    // symlink_status looks at the link itself. With status, the link to /dev/null would count as a
    // character device, and a link swapped for a real device node would go unnoticed.
    const fs::file_type before = fs::symlink_status(savePath()).type();
    {
      SqliteStore store(savePath(), log_.logger());
      EXPECT_FALSE(store.isPersistent());
      EXPECT_TRUE(contains(store.saveStatus().reason, "not a save file"))
          << store.saveStatus().reason;
      store.setInt("totalMoney", 3);
      EXPECT_EQ(store.getInt("totalMoney"), 3);
    }
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(contains(log_.lines[0], "not a save file; left it alone")) << log_.lines[0];
    EXPECT_EQ(fs::symlink_status(savePath()).type(), before);
    EXPECT_FALSE(fs::exists(keptPath()));
    expectNoSidecars();
  }
  // Checks the target of the link case: refusing the link must not have replaced the real device,
  // which a run as root could do.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The store is pointed straight at the system's null device, as `--store /dev/null` does.
TEST_F(SaveTroubleTest, TheNullDeviceIsNeverTouched) {
  {
    SqliteStore store("/dev/null", log_.logger());
    EXPECT_FALSE(store.isPersistent());
  }
  ASSERT_EQ(log_.lines.size(), 1u);
  EXPECT_TRUE(contains(log_.lines[0], "is a device")) << log_.lines[0];
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // These are the names that setting the file aside, or opening it as a database with a WAL, would
  // leave next to the device.
  EXPECT_FALSE(fs::exists("/dev/null.corrupt-1"));
  EXPECT_FALSE(fs::exists("/dev/null-wal"));
}

TEST_F(SaveTroubleTest, ANewerSaveIsLeftForANewerBuild) {
  // This entries table lacks the int_value and type columns that the other tests update, so it
  // stands for a layout this build can't read. The user_version of 2 is the number expected in the
  // log as "format 2".
  runSql(savePath(),
         "CREATE TABLE entries (key TEXT PRIMARY KEY, extra BLOB);"
         "INSERT INTO entries VALUES ('totalMoney', x'00');"
         "PRAGMA application_id = 1128485718; PRAGMA user_version = 2;");
  const std::string before = readFile(savePath());
  // The second launch must meet the same untouched file and refuse it again, which gives one log
  // line per launch.
  for (int launch = 0; launch < 2; ++launch) {
    SqliteStore store(savePath(), log_.logger());
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(contains(store.saveStatus().reason, "newer version")) << store.saveStatus().reason;
    EXPECT_TRUE(contains(store.saveStatus().reason, "update")) << store.saveStatus().reason;
  }
  ASSERT_EQ(log_.lines.size(), 2u);
  EXPECT_TRUE(contains(log_.lines[0], "newer version of the game (format 2")) << log_.lines[0];
  EXPECT_TRUE(contains(log_.lines[0], "update the game")) << log_.lines[0];
  EXPECT_FALSE(fs::exists(keptPath()));
  EXPECT_TRUE(readFile(savePath()) == before) << "the newer save was changed";
}

struct BadValue {
  const char* name;
  std::string sql;
  std::string key;
  int32_t reads;  // what getInt(key, -1) returns
  std::string logged;
};

// Unusable values read as the caller's fallback, here -1: 9999999999, for instance, is above the
// int32 limit of 2147483647. The last row differs: -5 is a valid number but too low for
// unlockLevels, so it reads as 1 whatever the fallback.
const BadValue kBadValues[] = {
    {"coins beyond 32 bits", "UPDATE entries SET int_value = 9999999999 WHERE key = 'totalMoney'",
     "totalMoney", -1, "'9999999999'"},
    {"text where a number belongs",
     "UPDATE entries SET int_value = 'lots' WHERE key = 'totalMoney'", "totalMoney", -1, "'lots'"},
    {"a fraction", "UPDATE entries SET int_value = 2.5 WHERE key = 'totalMoney'", "totalMoney", -1,
     "'2.5'"},
    {"unknown type tag", "UPDATE entries SET type = 7 WHERE key = 'totalMoney'", "totalMoney", -1,
     "unusable value"},
    {"unlocked levels below zero", "UPDATE entries SET int_value = -5 WHERE key = 'unlockLevels'",
     "unlockLevels", 1, "holds -5; it reads as 1"},
};

TEST_F(SaveTroubleTest, AnUnusableValueCostsItsKeyAlone) {
  for (const BadValue& bad : kBadValues) {
    SCOPED_TRACE(bad.name);
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    log_.lines.clear();
    writeProgress(savePath());
    runSql(savePath(), "PRAGMA ignore_check_constraints = ON; " + bad.sql);
    {
      SqliteStore store(savePath(), log_.logger());
      EXPECT_TRUE(store.isPersistent());
      EXPECT_EQ(store.getInt(bad.key, -1), bad.reads);
      // The key still counts as present although its value can't be used.
      EXPECT_TRUE(store.hasKey(bad.key));
      EXPECT_EQ(store.getInt("totalScore"), 900);
      EXPECT_EQ(store.getString("coaster2"), "unlock");
      store.setInt(bad.key, 10);
      EXPECT_EQ(store.getInt(bad.key), 10);
    }
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(contains(log_.lines[0], "'" + bad.key + "'")) << log_.lines[0];
    EXPECT_TRUE(contains(log_.lines[0], bad.logged)) << log_.lines[0];
    EXPECT_FALSE(fs::exists(keptPath())) << "the save was shelved for one value";
    // Writing 10 replaced the bad value in the file, so a new session reads it and has nothing
    // more to report.
    SqliteStore mended(savePath(), log_.logger());
    EXPECT_EQ(mended.getInt(bad.key), 10);
    EXPECT_EQ(log_.lines.size(), 1u);
  }
}

TEST_F(SaveTroubleTest, AWriteProtectedFolderKeepsTheSaveWithRealPermissions) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes through permission bits; the faulty-disk cases cover this";
  }
  writeProgress(savePath());
  // Without write permission on the folder no file can be created in it, such as the WAL, though
  // save.db itself stays writable.
  fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::remove);
  {
    SqliteStore store(savePath(), log_.logger());
    // Checks up to the restored permission use EXPECT, because a failed ASSERT would return and
    // leave the folder write-protected.
    EXPECT_FALSE(store.saveStatus().saving);
    EXPECT_EQ(store.getInt("totalMoney"), 250);
  }
  // Deleting files needs write permission on their folder, so it is given back before the fixture
  // is torn down.
  fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(fs::exists(keptPath()));
  ASSERT_EQ(log_.lines.size(), 1u);
  // Missing permission must not be reported as damage to the save.
  EXPECT_FALSE(contains(log_.lines[0], "damaged")) << log_.lines[0];
}

}  // namespace
}  // namespace cc
