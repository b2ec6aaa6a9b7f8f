#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/store/ValueRules.h"

namespace cc {

namespace {

// "CCSV" in the file header tells our save apart from any other SQLite file that ends up
// at the same path.
constexpr int64_t kApplicationId = 0x43435356;
// Long enough to ride out a second copy of the game finishing a write, short enough that a
// stuck one doesn't freeze start-up for long.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kIntType = 0;
constexpr int kStringType = 1;
// Kept files are numbered from 1; the cap only stops a runaway loop on a broken filesystem.
constexpr int kMaxKeptFiles = 10000;
constexpr std::array<std::string_view, 3> kSidecarSuffixes = {"-wal", "-shm", "-journal"};

// Spells out kApplicationId and kFormatVersion: PRAGMA values can't be bound. IF NOT EXISTS
// and the immediate transaction keep two programs creating the file at once from failing.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS entries (
  key TEXT PRIMARY KEY NOT NULL,
  type INTEGER NOT NULL CHECK (type IN (0, 1)),
  int_value INTEGER NOT NULL CHECK (int_value BETWEEN -2147483648 AND 2147483647),
  string_value TEXT NOT NULL
) WITHOUT ROWID;
PRAGMA application_id = 1128485718;
PRAGMA user_version = 1;
COMMIT;
)sql";

// Rewrites the header's format number with the value it already has: the smallest commit
// there is, made at start so that a save that can't be written is found before the player
// plays a level on it.
constexpr const char* kProbeWrite = "PRAGMA user_version = 1";

// The typeof columns let a read tell a usable value from a hand-edited one.
constexpr const char* kFindSql =
    "SELECT type, int_value, string_value, typeof(type), typeof(int_value), "
    "typeof(string_value) FROM entries WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO entries (key, type, int_value, string_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
    "string_value = excluded.string_value";
constexpr const char* kRemoveAllSql = "DELETE FROM entries";
constexpr const char* kListAllSql =
    "SELECT type, int_value, string_value, typeof(type), typeof(int_value), "
    "typeof(string_value), key FROM entries ORDER BY key";
// Column of the key in kListAllSql; the value columns come first in both queries.
constexpr int kListKeyColumn = 6;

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

bool columnIs(sqlite3_stmt* statement, int column, std::string_view type) {
  return columnText(statement, column) == type;
}

// The value of a row of kFindSql or kListAllSql, or false when a hand-edited or foreign row
// holds something no reader could use: a type tag other than 0 and 1, an integer outside
// the 32-bit range, a fraction, text where a number belongs, NULL where text belongs.
bool readValue(sqlite3_stmt* statement, KeyValueStore::Type& type, int32_t& intValue,
               std::string& stringValue) {
  if (!columnIs(statement, 3, "integer")) return false;
  const int64_t tag = sqlite3_column_int64(statement, 0);
  if (tag == kIntType) {
    if (!columnIs(statement, 4, "integer")) return false;
    const int64_t value = sqlite3_column_int64(statement, 1);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return false;
    type = KeyValueStore::Type::Int;
    intValue = static_cast<int32_t>(value);
    stringValue.clear();
    return true;
  }
  if (tag == kStringType) {
    if (!columnIs(statement, 5, "text")) return false;
    type = KeyValueStore::Type::String;
    intValue = 0;
    stringValue = columnText(statement, 2);
    return true;
  }
  return false;
}

int primaryCode(int resultCode) {
  return resultCode & 0xff;
}

// What only a damaged file makes SQLite say. Everything else (a full disk, a write-protected
// file, a lock, an I/O error) is about the moment, not the file.
bool meansDamage(int resultCode) {
  const int primary = primaryCode(resultCode);
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why progress is not being saved, in the player's words.
std::string reasonFor(int resultCode) {
  switch (primaryCode(resultCode)) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "the save file or its folder is write-protected";
    case SQLITE_CANTOPEN:
      return "the save file or its journal can't be opened for writing";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the save file";
    case SQLITE_NOMEM:
      return "the computer is out of memory";
    case SQLITE_IOERR:
      return "the disk reported an error";
    default:
      return sqlite3_errstr(resultCode);
  }
}

enum class PathKind { Missing, Regular, LinkToRegular, Other };

PathKind kindOf(const std::filesystem::path& path, std::string& description) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_type own = fs::symlink_status(path, error).type();
  if (own == fs::file_type::not_found) return PathKind::Missing;
  if (own == fs::file_type::regular) return PathKind::Regular;
  const fs::file_type target = own == fs::file_type::symlink ? fs::status(path, error).type() : own;
  if (own == fs::file_type::symlink && target == fs::file_type::regular) {
    return PathKind::LinkToRegular;
  }
  switch (target) {
    case fs::file_type::directory:
      description = "a folder";
      break;
    case fs::file_type::fifo:
      description = "a named pipe";
      break;
    case fs::file_type::block:
    case fs::file_type::character:
      description = "a device";
      break;
    case fs::file_type::socket:
      description = "a socket";
      break;
    case fs::file_type::not_found:
      description = "a link to nothing";
      break;
    default:
      description = "not a regular file";
      break;
  }
  return PathKind::Other;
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
// where rename would silently overwrite. Filesystems without hard links fall back to
// rename, which keptNameIsFree has just cleared.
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

// A file name as an SQLite URI path: the characters a URI gives a meaning are escaped.
std::string uriFor(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

std::string keyAction(std::string_view verb, std::string_view key) {
  return std::string(verb) + " key '" + std::string(key) + "'";
}

constexpr const char* kNotSaving = "progress is not being saved this session";

}  // namespace

struct SqliteStore::Stored {
  // False when the key is there but its value is of no use (see readValue).
  bool usable = false;
  Type type = Type::Int;
  int32_t intValue = 0;
  std::string stringValue;
};

// What opening found; only Ready leaves a connection to use.
struct SqliteStore::OpenResult {
  enum class Verdict { Ready, Damaged, Newer, Trouble };
  Verdict verdict = Verdict::Ready;
  std::string problem;
  // For Trouble: the SQLite result that says what went wrong.
  int resultCode = SQLITE_OK;

  bool ok() const { return verdict == Verdict::Ready; }
  static OpenResult success() { return {}; }
  static OpenResult damaged(std::string why) {
    return {Verdict::Damaged, std::move(why), SQLITE_CORRUPT};
  }
  static OpenResult fromCode(sqlite3* db, int resultCode) {
    return fromCode(db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode), resultCode);
  }
  static OpenResult fromCode(std::string why, int resultCode) {
    return {meansDamage(resultCode) ? Verdict::Damaged : Verdict::Trouble, std::move(why),
            resultCode};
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
    report(std::string("store: no save location; ") + kNotSaving);
    playInMemory({false, false, "there is no place to save on this computer"});
    return;
  }
  // Before the file is touched: a second copy of the game must not so much as create it.
  lock_ = std::make_unique<SaveLock>(SaveLock::lockFileFor(path_));
  if (lock_->state() == SaveLock::State::InUse) {
    report("store: save file " + path_.string() +
           " is in use by another running copy of the game; this one plays on a copy and " +
           kNotSaving);
    playInMemory({false, true, "the game is already running on this save"}, readCopyOfSave());
    return;
  }
  std::string description;
  const PathKind kind = kindOf(path_, description);
  if (kind == PathKind::Other) {
    report("store: " + path_.string() + " is " + description +
           ", not a save file; left it alone; " + kNotSaving);
    playInMemory({false, false, "the save location holds " + description + ", not a save file"});
    return;
  }
  openExistingOrNew(kind != PathKind::Missing, kind == PathKind::Regular);
}

void SqliteStore::openExistingOrNew(bool existed, bool isRegular) {
  const OpenResult result = tryOpen(path_.string(), true);
  using Verdict = OpenResult::Verdict;
  switch (result.verdict) {
    case Verdict::Ready:
      persistent_ = true;
      return;
    case Verdict::Newer:
      report("store: save file " + path_.string() + " " + result.problem +
             ": update the game to play on; left the file as it is; " + kNotSaving);
      playInMemory({false, false, "the save is from a newer version of the game: update it"});
      return;
    case Verdict::Damaged:
      if (isRegular) {
        recoverFromDamagedFile(result.problem);
        return;
      }
      // A link's target belongs to whoever made the link: not ours to move.
      report("store: save file " + path_.string() + " is damaged (" + result.problem +
             ") and is a link, so it is left in place; " + kNotSaving);
      playInMemory({false, false, "the save file is damaged"});
      return;
    case Verdict::Trouble:
      break;
  }
  if (!existed) {
    removeFileJustCreated();
    report("store: could not create save file " + path_.string() + " (" + result.problem + "); " +
           kNotSaving);
    playInMemory({false, false, reasonFor(result.resultCode)});
    return;
  }
  report("store: save file " + path_.string() + " can't be written now (" + result.problem +
         "); left it as it is and loaded what it holds; " + kNotSaving);
  playInMemory({false, false, reasonFor(result.resultCode)}, readCopyOfSave());
}

void SqliteStore::recoverFromDamagedFile(const std::string& problem) {
  std::string moveError;
  const std::filesystem::path kept = keepDamagedFile(path_, moveError);
  if (kept.empty()) {
    report("store: save file " + path_.string() + " is damaged (" + problem +
           ") and could not be moved aside (" + moveError + "); left it in place; " + kNotSaving);
    playInMemory({false, false, "the save file is damaged and can't be replaced"});
    return;
  }
  report("store: save file " + path_.string() + " is damaged (" + problem + "); kept it as " +
         kept.string() + " and started a fresh save");
  const OpenResult fresh = tryOpen(path_.string(), true);
  if (fresh.ok()) {
    persistent_ = true;
    return;
  }
  removeFileJustCreated();
  report("store: could not create a fresh save file " + path_.string() + " (" + fresh.problem +
         "); " + kNotSaving);
  playInMemory({false, false, reasonFor(fresh.resultCode)});
}

// Only ever called for a file this store created a moment ago, so nothing of the player's
// goes: the next launch then sees a fresh install, not a 0-byte file.
void SqliteStore::removeFileJustCreated() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  for (std::string_view suffix : kSidecarSuffixes) {
    std::filesystem::remove(withSuffix(path_, suffix), ignored);
  }
}

void SqliteStore::playInMemory(SaveStatus status, const std::vector<Entry>& entries) {
  persistent_ = false;
  status_ = std::move(status);
  const OpenResult result = tryOpen(":memory:", false);
  if (!result.ok()) {
    report("store: even an in-memory store failed (" + result.problem + ")");
    return;
  }
  for (const Entry& entry : entries) {
    write(entry.key, entry.type, entry.intValue, entry.stringValue);
  }
}

std::vector<KeyValueStore::Entry> SqliteStore::readCopyOfSave() {
  std::vector<Entry> copy;
  if (!pathExists(path_)) return copy;  // a new save, held by another copy: nothing to read
  const auto readWith = [&](const std::string& location, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    const Connection reader(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    Statement header;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw,
                           "SELECT (SELECT application_id FROM pragma_application_id), "
                           "(SELECT user_version FROM pragma_user_version)",
                           -1, &statement, nullptr) != SQLITE_OK) {
      return false;
    }
    header.reset(statement);
    if (sqlite3_step(statement) != SQLITE_ROW ||
        sqlite3_column_int64(statement, 0) != kApplicationId ||
        sqlite3_column_int64(statement, 1) != kFormatVersion) {
      return false;
    }
    Statement list;
    if (sqlite3_prepare_v2(raw, kListAllSql, -1, &statement, nullptr) != SQLITE_OK) return false;
    list.reset(statement);
    std::vector<Entry> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      Entry entry{columnText(statement, kListKeyColumn), Type::Int, 0, {}};
      if (readValue(statement, entry.type, entry.intValue, entry.stringValue)) {
        rows.push_back(std::move(entry));
      }
    }
    if (step != SQLITE_DONE) return false;
    copy = std::move(rows);
    return true;
  };
  // A WAL save in a write-protected folder can't be opened normally when its shared-memory
  // file is missing; as immutable it can, and then there is no WAL to miss either.
  if (readWith(path_.string(), SQLITE_OPEN_READONLY) ||
      readWith(uriFor(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
    return copy;
  }
  report("store: could not read " + path_.string() + " either; this session starts from scratch");
  return {};
}

SqliteStore::OpenResult SqliteStore::tryOpen(const std::string& location, bool onDisk) {
  // Statements of an earlier connection would keep it from closing.
  closeConnection(false);
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // SQLite hands back a handle even on failure; it must still be closed.
  OpenResult result = rc == SQLITE_OK ? OpenResult::success() : OpenResult::fromCode(raw, rc);
  if (result.ok()) {
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    bool isEmpty = false;
    result = checkFile(isEmpty);
    // Preparing against an existing file checks its table shape without writing to it.
    if (result.ok() && !isEmpty) result = prepareStatements();
    if (result.ok() && onDisk) result = configureJournal();
    if (result.ok() && isEmpty) result = createSchema();
    if (result.ok() && isEmpty) result = prepareStatements();
    if (result.ok() && onDisk && !isEmpty) result = probeWrite();
    if (result.ok() && onDisk && !isEmpty) reportUnusableValues();
  }
  if (!result.ok()) closeConnection(true);
  return result;
}

// Only reads, so a damaged or foreign file is kept exactly as it was found.
SqliteStore::OpenResult SqliteStore::checkFile(bool& isEmpty) {
  sqlite3* db = db_.get();
  if (sqlite3_db_readonly(db, "main") == 1) {
    return OpenResult::fromCode("the file is write-protected", SQLITE_READONLY);
  }
  // A value out of range is a matter for that key alone (see readValue), not damage: the
  // check looks at the file's structure only.
  sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
  Statement check;
  int rc = stepFirstRow("PRAGMA quick_check", check);
  std::string verdict;
  for (; rc == SQLITE_ROW; rc = sqlite3_step(check.get())) {
    const std::string line = columnText(check.get(), 0);
    if (line == "ok" || line.starts_with("NULL value in entries.")) continue;
    verdict += (verdict.empty() ? "" : "; ") + line;
  }
  check.reset();
  sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
  if (rc != SQLITE_DONE) return OpenResult::fromCode(db, rc);
  if (!verdict.empty()) return OpenResult::damaged("failed its quick check: " + verdict);
  return checkHeader(isEmpty);
}

SqliteStore::OpenResult SqliteStore::checkHeader(bool& isEmpty) {
  sqlite3* db = db_.get();
  Statement header;
  const int rc = stepFirstRow(
      "SELECT (SELECT application_id FROM pragma_application_id), "
      "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master)",
      header);
  if (rc != SQLITE_ROW) return OpenResult::fromCode(db, rc);
  const int64_t applicationId = sqlite3_column_int64(header.get(), 0);
  const int64_t version = sqlite3_column_int64(header.get(), 1);
  const int64_t objectCount = sqlite3_column_int64(header.get(), 2);

  isEmpty = applicationId == 0 && version == 0 && objectCount == 0;
  if (isEmpty) return OpenResult::success();
  if (applicationId != kApplicationId) {
    return OpenResult::damaged("not a Coaster Conductor save: another program's database");
  }
  if (version > kFormatVersion) {
    return {OpenResult::Verdict::Newer,
            "was saved by a newer version of the game (format " + std::to_string(version) +
                ", this build reads format " + std::to_string(kFormatVersion) + ")",
            SQLITE_OK};
  }
  if (version != kFormatVersion) {
    return OpenResult::damaged("save format " + std::to_string(version) +
                               ", this build reads format " + std::to_string(kFormatVersion));
  }
  return OpenResult::success();
}

// WAL: a commit appends to one file instead of rewriting pages plus a rollback journal,
// which keeps a durable set well under a millisecond.
SqliteStore::OpenResult SqliteStore::configureJournal() {
  Statement journalMode;
  int rc = stepFirstRow("PRAGMA journal_mode = WAL", journalMode);
  if (rc != SQLITE_ROW) return OpenResult::fromCode(db_.get(), rc);
  const std::string mode = columnText(journalMode.get(), 0);
  if (mode != "wal") {
    report("store: " + path_.string() + " can't use a WAL journal here (got '" + mode +
           "'); saves stay committed but are slower");
  }
  const char* synchronous = durability_ == Durability::PowerLoss ? "PRAGMA synchronous = FULL"
                                                                 : "PRAGMA synchronous = NORMAL";
  rc = sqlite3_exec(db_.get(), synchronous, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return OpenResult::fromCode(db_.get(), rc);
  return OpenResult::success();
}

SqliteStore::OpenResult SqliteStore::probeWrite() {
  const int rc = sqlite3_exec(db_.get(), kProbeWrite, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return OpenResult::success();
  return OpenResult::fromCode(db_.get(), rc);
}

SqliteStore::OpenResult SqliteStore::createSchema() {
  const int rc = sqlite3_exec(db_.get(), kCreateSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return OpenResult::success();
  OpenResult failed = OpenResult::fromCode(db_.get(), rc);
  if (!sqlite3_get_autocommit(db_.get())) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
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
    if (rc == SQLITE_OK) continue;
    // A plain SQL error here means the tables are not ours; anything else is the moment's.
    if (primaryCode(rc) == SQLITE_ERROR) {
      return OpenResult::damaged(std::string("wrong schema: ") + sqlite3_errmsg(db_.get()));
    }
    return OpenResult::fromCode(db_.get(), rc);
  }
  return OpenResult::success();
}

// Once at open, so a hand-edited save says which keys fell back without a line per read.
void SqliteStore::reportUnusableValues() {
  sqlite3_stmt* listAll = statements_.listAll.get();
  const ScopedReset resetAfterUse(listAll);
  while (sqlite3_step(listAll) == SQLITE_ROW) {
    const std::string key = columnText(listAll, kListKeyColumn);
    Type type = Type::Int;
    int32_t intValue = 0;
    std::string stringValue;
    if (!readValue(listAll, type, intValue, stringValue)) {
      report("store: key '" + key + "' in " + path_.string() + " holds an unusable value ('" +
             columnText(listAll, type == Type::Int ? 1 : 2) + "'); it reads as its default");
    } else if (type == Type::Int && playableInt(key, intValue) != intValue) {
      report("store: key '" + key + "' in " + path_.string() + " holds " +
             std::to_string(intValue) + "; it reads as " +
             std::to_string(playableInt(key, intValue)));
    }
  }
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

void SqliteStore::stopSavingAfter(int resultCode, const std::string& action) {
  const std::string detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(resultCode);
  if (db_ && !sqlite3_get_autocommit(db_.get())) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  // What the file holds now is every commit that made it; the sets that didn't are replayed
  // on top, so the session goes on exactly as the player played it.
  std::vector<Entry> values = entries();
  std::vector<Entry> replay;
  replay.swap(uncommitted_);
  report("store: could not " + action + " in " + path_.string() + " (" + detail +
         "); from here on " + kNotSaving);
  closeConnection(false);
  playInMemory({false, false, reasonFor(resultCode)}, values);
  for (const Entry& entry : replay) {
    write(entry.key, entry.type, entry.intValue, entry.stringValue);
  }
}

void SqliteStore::beginBatch() {
  inBatch_ = true;
  uncommitted_.clear();
  if (!persistent_) return;
  const int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) stopSavingAfter(rc, "start a save");
}

void SqliteStore::commitBatch() {
  inBatch_ = false;
  if (persistent_ && db_ && !sqlite3_get_autocommit(db_.get())) {
    const int rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) stopSavingAfter(rc, "save");
  }
  uncommitted_.clear();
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
  stored.usable = readValue(find, stored.type, stored.intValue, stored.stringValue);
  return true;
}

void SqliteStore::write(std::string_view key, Type type, int32_t intValue,
                        std::string_view stringValue) {
  sqlite3_stmt* upsert = statements_.upsert.get();
  if (!upsert) {
    reportFailure(keyAction("save", key));
    return;
  }
  if (persistent_ && inBatch_) {
    uncommitted_.push_back({std::string(key), type, intValue, std::string(stringValue)});
  }
  int rc = SQLITE_OK;
  {
    const ScopedReset resetAfterUse(upsert);
    bindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, type == Type::Int ? kIntType : kStringType);
    sqlite3_bind_int(upsert, 3, intValue);
    bindText(upsert, 4, stringValue);
    rc = sqlite3_step(upsert);
  }
  if (rc == SQLITE_DONE) return;
  if (!persistent_) {
    reportFailure(keyAction("save", key));
    return;
  }
  // The statement is reset above: switching connections finalizes it.
  if (!inBatch_) uncommitted_ = {{std::string(key), type, intValue, std::string(stringValue)}};
  stopSavingAfter(rc, keyAction("save", key));
}

int32_t SqliteStore::getInt(std::string_view key, int32_t defaultValue) {
  Stored stored;
  if (!findStored(key, stored) || !stored.usable || stored.type != Type::Int) return defaultValue;
  return playableInt(key, stored.intValue);
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
  write(key, Type::Int, value, {});
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) {
  Stored stored;
  if (!findStored(key, stored) || !stored.usable || stored.type != Type::String) {
    return std::string(defaultValue);
  }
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

// Keys whose value is of no use are left out, as a read would pass them over.
std::vector<KeyValueStore::Entry> SqliteStore::entries() {
  std::vector<Entry> result;
  sqlite3_stmt* listAll = statements_.listAll.get();
  if (!listAll) return result;
  const ScopedReset resetAfterUse(listAll);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(listAll)) == SQLITE_ROW) {
    Entry entry{columnText(listAll, kListKeyColumn), Type::Int, 0, {}};
    if (readValue(listAll, entry.type, entry.intValue, entry.stringValue)) {
      result.push_back(std::move(entry));
    }
  }
  if (rc != SQLITE_DONE) reportFailure("list the saved keys");
  return result;
}

}  // namespace cc
