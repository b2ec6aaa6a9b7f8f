#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SaveLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cc {

// The saved game: one SQLite file, every set (or batch of sets) committed before it
// returns. Opening never fails from the caller's point of view, and it tells damage from
// trouble:
//  - a regular file that SQLite finds corrupt, that is not a database, or that holds
//    another program's tables is damaged: it is kept aside under a new name
//    (save.db.corrupt-N) and a fresh save started;
//  - a save of a newer format is left exactly as it is (the player is told to update);
//  - a full disk, a write-protected file or folder, sidecar files that can't be written, or
//    a lock held by another program are passing trouble: the save stays where it is, what
//    it holds is loaded, and the session plays on a copy in memory;
//  - anything at the path that is not a regular file is refused, never moved;
//  - a save that another running copy of the game holds (SaveLock) is loaded as a copy.
// Every case but a clean open writes an error line and shows in saveStatus(). A write that
// fails later in the session for a passing reason moves the session to memory the same way,
// keeping every value set so far. A value of the wrong type or out of range reads as the
// reader's default for that key alone.
// Not thread-safe: the game touches the store from its main loop only.
class SqliteStore final : public KeyValueStore {
 public:
  // How far a committed set is guaranteed to survive. Both keep the file consistent (WAL);
  // they differ in whether each commit waits for fsync. PowerLoss is the default because a
  // WAL commit with fsync still measures well under a millisecond (bench_store).
  enum class Durability {
    // fsync on every commit: a value survives a process kill, an OS crash and a power cut.
    PowerLoss,
    // No fsync per commit: a value survives a process kill (the OS already has it) but the
    // last few may be lost, never corrupted, on an OS crash or power cut. For devices where
    // fsync is slow.
    ProcessKill,
  };

  // An empty path means "nowhere to save": the store runs in memory and says so.
  SqliteStore(std::filesystem::path path, StoreLogger log,
              Durability durability = Durability::PowerLoss);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  using KeyValueStore::getInt;
  using KeyValueStore::getString;

  int32_t getInt(std::string_view key, int32_t defaultValue) override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key, std::string_view defaultValue) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) override;
  void clear() override;
  std::vector<Entry> entries() override;

  SaveStatus saveStatus() const override { return status_; }

  // False when the store fell back to memory: nothing set this session will be kept.
  bool isPersistent() const { return persistent_; }
  // The save format this build writes (the file's user_version).
  static constexpr int64_t kFormatVersion = 1;
  const std::filesystem::path& path() const { return path_; }

 protected:
  void beginBatch() override;
  void commitBatch() override;

 private:
  struct ConnectionCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Every statement the store runs, prepared once per connection.
  struct Statements {
    Statement find;
    Statement upsert;
    Statement removeAll;
    Statement listAll;
  };
  struct Stored;
  struct OpenResult;

  void open();
  void openExistingOrNew(bool existed, bool isRegular);
  void recoverFromDamagedFile(const std::string& problem);
  OpenResult tryOpen(const std::string& location, bool onDisk);
  OpenResult checkFile(bool& isEmpty);
  OpenResult checkHeader(bool& isEmpty);
  OpenResult configureJournal();
  OpenResult probeWrite();
  OpenResult createSchema();
  OpenResult prepareStatements();
  void reportUnusableValues();
  // Prepares sql and steps it once; SQLITE_ROW when it produced a row.
  int stepFirstRow(const char* sql, Statement& statement);
  // The session plays on a copy in memory: status says why, entries are what it starts with.
  void playInMemory(SaveStatus status, const std::vector<Entry>& entries = {});
  // What the save at path_ holds, read without writing to it; empty when it can't be read.
  std::vector<Entry> readCopyOfSave();
  void closeConnection(bool keepFileAsItIs);
  void removeFileJustCreated();
  void report(const std::string& line) const;

  bool findStored(std::string_view key, Stored& stored);
  void write(std::string_view key, Type type, int32_t intValue, std::string_view stringValue);
  // A write or commit to the file failed: the session moves to memory with every value set
  // so far, the failed ones included.
  void stopSavingAfter(int resultCode, const std::string& action);
  void reportFailure(const std::string& action);

  std::filesystem::path path_;
  StoreLogger log_;
  Durability durability_;
  bool persistent_ = false;
  SaveStatus status_;
  std::unique_ptr<SaveLock> lock_;
  Connection db_;
  Statements statements_;
  // The sets of the open batch, to replay in memory if its commit fails.
  std::vector<Entry> uncommitted_;
  bool inBatch_ = false;
};

}  // namespace cc
