#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>
#include <utility>

namespace cc {

namespace {

// "CCSV" in the file header tells our save apart from any other SQLite file that ends up
// at the same path.
constexpr int64_t kApplicationId = 0x43435356;
constexpr int64_t kSchemaVersion = 1;
// Long enough to ride out a second copy of the game finishing a write, short enough that a
// stuck one doesn't freeze start-up for long.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kIntType = 0;
constexpr int kStringType = 1;
// Kept files are numbered from 1; the cap only stops a runaway loop on a broken filesystem.
constexpr int kMaxKeptFiles = 10000;
constexpr std::array<std::string_view, 3> kSidecarSuffixes = {"-wal", "-shm", "-journal"};

// Spells out kApplicationId and kSchemaVersion: PRAGMA values can't be bound.
constexpr const char* kCreateSchema = R"sql(
BEGIN;
CREATE TABLE entries (
  key TEXT PRIMARY KEY NOT NULL,
  type INTEGER NOT NULL CHECK (type IN (0, 1)),
  int_value INTEGER NOT NULL CHECK (int_value BETWEEN -2147483648 AND 2147483647),
  string_value TEXT NOT NULL
) WITHOUT ROWID;
PRAGMA application_id = 1128485718;
PRAGMA user_version = 1;
COMMIT;
)sql";

constexpr const char* kFindSql = "SELECT type, int_value, string_value FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries (key, type, int_value, string_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
    "string_value = excluded.string_value";
constexpr const char* kRemoveAllSql = "DELETE FROM entries";
constexpr const char* kListAllSql =
    "SELECT key, type, int_value, string_value FROM entries ORDER BY key";

// Resets a statement when a call is done with it, so the next call starts clean and no
// binding outlives the string_view it points into.
class ScopedReset {
 public:
  explicit ScopedReset(sqlite3_stmt* statement) : statement_(statement) {}
  ~ScopedReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ScopedReset(const ScopedReset&) = delete;
  ScopedReset& operator=(const ScopedReset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// An empty string_view may carry a null pointer, which SQLite would store as NULL rather
// than as the empty string the caller meant.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The schema's CHECK keeps values in range; the clamp keeps a hand-edited file from turning
// into an out-of-range conversion.
int32_t columnInt32(sqlite3_stmt* statement, int column) {
  return static_cast<int32_t>(std::clamp<int64_t>(sqlite3_column_int64(statement, column),
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool isLockedOut(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool pathExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// A name is free when neither it nor any of its sidecars exists, so moving the damaged
// file's WAL along with it can't land on an earlier kept file's WAL either.
bool keptNameIsFree(const std::filesystem::path& candidate) {
  if (pathExists(candidate)) return false;
  return std::none_of(
      kSidecarSuffixes.begin(), kSidecarSuffixes.end(),
      [&](std::string_view suffix) { return pathExists(withSuffix(candidate, suffix)); });
}

// Moves without ever replacing an existing file: a hard link fails when the target exists,
// where rename would silently overwrite. Directories and filesystems without hard links
// fall back to rename, which keptNameIsFree has just cleared.
bool moveWithoutOverwriting(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& error) {
  std::filesystem::create_hard_link(from, to, error);
  if (!error) {
    std::filesystem::remove(from, error);
    std::error_code ignored;
    if (error) std::filesystem::remove(to, ignored);  // Never leave the damaged file twice.
    return !error;
  }
  if (error == std::errc::file_exists) return false;
  error.clear();
  std::filesystem::rename(from, to, error);
  return !error;
}

// A WAL left beside a fresh save would be replayed into it, so the damaged file's sidecars
// go with it.
bool moveSidecars(const std::filesystem::path& path, const std::filesystem::path& kept,
                  std::error_code& error) {
  for (std::string_view suffix : kSidecarSuffixes) {
    const std::filesystem::path sidecar = withSuffix(path, suffix);
    if (!pathExists(sidecar)) continue;
    std::filesystem::rename(sidecar, withSuffix(kept, suffix), error);
    if (error) return false;
  }
  return true;
}

// Moves the damaged save to the first free save.db.corrupt-N. Returns the new name, or an
// empty path with the reason in error.
std::filesystem::path keepDamagedFile(const std::filesystem::path& path, std::string& error) {
  for (int number = 1; number <= kMaxKeptFiles; ++number) {
    const std::filesystem::path candidate = withSuffix(path, ".corrupt-" + std::to_string(number));
    if (!keptNameIsFree(candidate)) continue;
    std::error_code moveError;
    if (!moveWithoutOverwriting(path, candidate, moveError)) {
      if (!moveError) continue;  // Someone took the name between the check and the move.
      error = moveError.message();
      return {};
    }
    if (!moveSidecars(path, candidate, moveError)) {
      error = "moved the file to " + candidate.string() +
              " but not its journal: " + moveError.message();
      return {};
    }
    return candidate;
  }
  error = "no free name up to .corrupt-" + std::to_string(kMaxKeptFiles);
  return {};
}

std::string keyAction(std::string_view verb, std::string_view key) {
  return std::string(verb) + " key '" + std::string(key) + "'";
}

}  // namespace

struct SqliteStore::Stored {
  Type type = Type::Int;
  int32_t intValue = 0;
  std::string stringValue;
};

// Empty problem means the connection is ready to use.
struct SqliteStore::OpenResult {
  std::string problem;
  // Nothing wrong with the file itself (another program holds it, or it is write-protected):
  // it must not be moved aside.
  bool keepInPlace = false;

  bool ok() const { return problem.empty(); }
  static OpenResult success() { return {}; }
  static OpenResult failure(std::string why, int resultCode = SQLITE_ERROR) {
    return {std::move(why), isLockedOut(resultCode)};
  }
  static OpenResult failure(sqlite3* db, int resultCode) {
    return failure(sqlite3_errmsg(db), resultCode);
  }
};

void SqliteStore::ConnectionCloser::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::filesystem::path path, StoreLogger log, Durability durability)
    : path_(std::move(path)), log_(std::move(log)), durability_(durability) {
  open();
}

SqliteStore::~SqliteStore() {
  closeConnection(false);
}

void SqliteStore::report(const std::string& line) const {
  if (log_) log_(line);
}

void SqliteStore::open() {
  if (path_.empty()) {
    report("store: no save location; progress this session is kept in memory only");
    openInMemory();
    return;
  }
  const bool existed = pathExists(path_);
  const OpenResult result = tryOpen(path_.string(), true);
  if (result.ok()) {
    persistent_ = true;
  } else if (result.keepInPlace) {
    report("store: save file " + path_.string() + " can't be written now (" + result.problem +
           "); left it untouched; progress this session is kept in memory only");
    openInMemory();
  } else if (!existed) {
    report("store: could not create save file " + path_.string() + " (" + result.problem +
           "); progress this session is kept in memory only");
    openInMemory();
  } else {
    recoverFromDamagedFile(result.problem);
  }
}

void SqliteStore::recoverFromDamagedFile(const std::string& problem) {
  std::string moveError;
  const std::filesystem::path kept = keepDamagedFile(path_, moveError);
  if (kept.empty()) {
    report("store: save file " + path_.string() + " is damaged (" + problem +
           ") and could not be moved aside (" + moveError +
           "); left it in place; progress this session is kept in memory only");
    openInMemory();
    return;
  }
  report("store: save file " + path_.string() + " is damaged (" + problem + "); kept it as " +
         kept.string() + " and started a fresh save");
  const OpenResult fresh = tryOpen(path_.string(), true);
  if (fresh.ok()) {
    persistent_ = true;
    return;
  }
  report("store: could not create a fresh save file " + path_.string() + " (" + fresh.problem +
         "); progress this session is kept in memory only");
  openInMemory();
}

void SqliteStore::openInMemory() {
  persistent_ = false;
  const OpenResult result = tryOpen(":memory:", false);
  if (!result.ok()) report("store: even an in-memory store failed (" + result.problem + ")");
}

SqliteStore::OpenResult SqliteStore::tryOpen(const std::string& location, bool onDisk) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // SQLite hands back a handle even on failure; it must still be closed.
  OpenResult result = rc == SQLITE_OK
                          ? OpenResult::success()
                          : OpenResult::failure(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), rc);
  if (result.ok()) {
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    bool isEmpty = false;
    result = checkFile(isEmpty);
    // Preparing against an existing file checks its table shape without writing to it.
    if (result.ok() && !isEmpty) result = prepareStatements();
    if (result.ok() && onDisk) result = configureJournal();
    if (result.ok() && isEmpty) result = createSchema();
    if (result.ok() && isEmpty) result = prepareStatements();
  }
  if (!result.ok()) closeConnection(true);
  return result;
}

// Only reads, so a damaged or foreign file is kept exactly as it was found.
SqliteStore::OpenResult SqliteStore::checkFile(bool& isEmpty) {
  sqlite3* db = db_.get();
  if (sqlite3_db_readonly(db, "main") == 1) {
    OpenResult readOnly = OpenResult::failure("the file is write-protected");
    readOnly.keepInPlace = true;
    return readOnly;
  }
  Statement check;
  int rc = stepFirstRow("PRAGMA quick_check", check);
  if (rc != SQLITE_ROW) return OpenResult::failure(db, rc);
  const std::string verdict = columnText(check.get(), 0);
  if (verdict != "ok") return OpenResult::failure("failed its quick check: " + verdict);

  Statement header;
  rc = stepFirstRow(
      "SELECT (SELECT application_id FROM pragma_application_id), "
      "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master)",
      header);
  if (rc != SQLITE_ROW) return OpenResult::failure(db, rc);
  const int64_t applicationId = sqlite3_column_int64(header.get(), 0);
  const int64_t version = sqlite3_column_int64(header.get(), 1);
  const int64_t objectCount = sqlite3_column_int64(header.get(), 2);

  isEmpty = applicationId == 0 && version == 0 && objectCount == 0;
  if (isEmpty) return OpenResult::success();
  if (applicationId != kApplicationId) {
    return OpenResult::failure("not a Coaster Conductor save: another program's database");
  }
  if (version != kSchemaVersion) {
    return OpenResult::failure("save format " + std::to_string(version) +
                               ", this build reads format " + std::to_string(kSchemaVersion));
  }
  return OpenResult::success();
}

// WAL: a commit appends to one file instead of rewriting pages plus a rollback journal,
// which keeps a durable set well under a millisecond.
SqliteStore::OpenResult SqliteStore::configureJournal() {
  Statement journalMode;
  int rc = stepFirstRow("PRAGMA journal_mode = WAL", journalMode);
  if (rc != SQLITE_ROW) return OpenResult::failure(db_.get(), rc);
  const std::string mode = columnText(journalMode.get(), 0);
  if (mode != "wal") {
    report("store: " + path_.string() + " can't use a WAL journal here (got '" + mode +
           "'); saves stay committed but are slower");
  }
  const char* synchronous = durability_ == Durability::PowerLoss ? "PRAGMA synchronous = FULL"
                                                                 : "PRAGMA synchronous = NORMAL";
  rc = sqlite3_exec(db_.get(), synchronous, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return OpenResult::failure(db_.get(), rc);
  return OpenResult::success();
}

SqliteStore::OpenResult SqliteStore::createSchema() {
  const int rc = sqlite3_exec(db_.get(), kCreateSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return OpenResult::success();
  OpenResult failed = OpenResult::failure(db_.get(), rc);
  sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return failed;
}

int SqliteStore::stepFirstRow(const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
  statement.reset(raw);
  if (rc != SQLITE_OK) return rc;
  return sqlite3_step(statement.get());
}

SqliteStore::OpenResult SqliteStore::prepareStatements() {
  const std::array<std::pair<Statement*, const char*>, 4> wanted = {{
      {&statements_.find, kFindSql},
      {&statements_.upsert, kUpsertSql},
      {&statements_.removeAll, kRemoveAllSql},
      {&statements_.listAll, kListAllSql},
  }};
  for (const auto& [statement, sql] : wanted) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc != SQLITE_OK) {
      return OpenResult::failure(std::string("wrong schema: ") + sqlite3_errmsg(db_.get()), rc);
    }
  }
  return OpenResult::success();
}

// keepFileAsItIs: closing the last connection normally folds the WAL back into the main
// file; for a file about to be kept as evidence that would rewrite what we found.
void SqliteStore::closeConnection(bool keepFileAsItIs) {
  statements_ = Statements{};
  if (db_ && keepFileAsItIs) {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  db_.reset();
}

void SqliteStore::reportFailure(const std::string& action) {
  report("store: could not " + action + " in " +
         (persistent_ ? path_.string() : std::string("the in-memory store")) + " (" +
         (db_ ? sqlite3_errmsg(db_.get()) : "no database") + ")");
}

bool SqliteStore::findStored(std::string_view key, Stored& stored) {
  sqlite3_stmt* find = statements_.find.get();
  if (!find) return false;
  const ScopedReset resetAfterUse(find);
  bindText(find, 1, key);
  const int rc = sqlite3_step(find);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    reportFailure(keyAction("read", key));
    return false;
  }
  stored.type = sqlite3_column_int(find, 0) == kIntType ? Type::Int : Type::String;
  stored.intValue = columnInt32(find, 1);
  stored.stringValue = columnText(find, 2);
  return true;
}

void SqliteStore::write(std::string_view key, Type type, int32_t intValue,
                        std::string_view stringValue) {
  sqlite3_stmt* upsert = statements_.upsert.get();
  if (!upsert) {
    reportFailure(keyAction("save", key));
    return;
  }
  const ScopedReset resetAfterUse(upsert);
  bindText(upsert, 1, key);
  sqlite3_bind_int(upsert, 2, type == Type::Int ? kIntType : kStringType);
  sqlite3_bind_int(upsert, 3, intValue);
  bindText(upsert, 4, stringValue);
  if (sqlite3_step(upsert) != SQLITE_DONE) reportFailure(keyAction("save", key));
}

int32_t SqliteStore::getInt(std::string_view key, int32_t defaultValue) {
  Stored stored;
  if (!findStored(key, stored) || stored.type != Type::Int) return defaultValue;
  return stored.intValue;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
  write(key, Type::Int, value, {});
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) {
  Stored stored;
  if (!findStored(key, stored) || stored.type != Type::String) return std::string(defaultValue);
  return stored.stringValue;
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  write(key, Type::String, 0, value);
}

bool SqliteStore::hasKey(std::string_view key) {
  Stored stored;
  return findStored(key, stored);
}

void SqliteStore::clear() {
  sqlite3_stmt* removeAll = statements_.removeAll.get();
  if (!removeAll) {
    reportFailure("clear the save");
    return;
  }
  const ScopedReset resetAfterUse(removeAll);
  if (sqlite3_step(removeAll) != SQLITE_DONE) reportFailure("clear the save");
}

std::vector<KeyValueStore::Entry> SqliteStore::entries() {
  std::vector<Entry> result;
  sqlite3_stmt* listAll = statements_.listAll.get();
  if (!listAll) return result;
  const ScopedReset resetAfterUse(listAll);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(listAll)) == SQLITE_ROW) {
    const bool isInt = sqlite3_column_int(listAll, 1) == kIntType;
    result.push_back({columnText(listAll, 0), isInt ? Type::Int : Type::String,
                      isInt ? columnInt32(listAll, 2) : 0,
                      isInt ? std::string() : columnText(listAll, 3)});
  }
  if (rc != SQLITE_DONE) reportFailure("list the saved keys");
  return result;
}

}  // namespace cc
