#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cc {

// The saved game: one SQLite file, every set committed before it returns. Opening never
// fails from the caller's point of view: a damaged save file is kept aside under a new name
// (save.db.corrupt-N) and a fresh one started; when even that is impossible the store runs
// in memory for this session. Each of those cases writes an error line to the logger.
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

  // False when the store fell back to memory: nothing set this session will be kept.
  bool isPersistent() const { return persistent_; }
  const std::filesystem::path& path() const { return path_; }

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
  void recoverFromDamagedFile(const std::string& problem);
  OpenResult tryOpen(const std::string& location, bool onDisk);
  OpenResult checkFile(bool& isEmpty);
  OpenResult configureJournal();
  OpenResult createSchema();
  OpenResult prepareStatements();
  // Prepares sql and steps it once; SQLITE_ROW when it produced a row.
  int stepFirstRow(const char* sql, Statement& statement);
  void openInMemory();
  void closeConnection(bool keepFileAsItIs);
  void report(const std::string& line) const;

  bool findStored(std::string_view key, Stored& stored);
  void write(std::string_view key, Type type, int32_t intValue, std::string_view stringValue);
  void reportFailure(const std::string& action);

  std::filesystem::path path_;
  StoreLogger log_;
  Durability durability_;
  bool persistent_ = false;
  Connection db_;
  Statements statements_;
};

}  // namespace cc
