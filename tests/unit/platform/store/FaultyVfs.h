#pragma once

// An SQLite file layer that makes the disk misbehave on purpose, for files under one folder:
// a full disk, a write-protected save, folder or journal. Installed as SQLite's default, so
// the store under test uses it without knowing. Permission bits can't stand in for it: the
// tests may run as root, who writes through them.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace cc::test {

enum class DiskFault {
  None,
  DiskFull,          // every write fails with SQLITE_FULL
  ReadOnlyFile,      // the main database file opens read-only
  ReadOnlyFolder,    // no new file (journal, WAL, shared memory) can be created
  ReadOnlySidecars,  // the WAL file opens read-only
};

class FaultyVfs {
 public:
  // Faults apply only to files whose path starts with folder.
  explicit FaultyVfs(const std::filesystem::path& folder) {
    folder_() = folder.string();
    real_() = sqlite3_vfs_find(nullptr);
    shim_ = *real_();
    shim_.zName = "faulty";
    shim_.szOsFile = static_cast<int>(sizeof(File)) + real_()->szOsFile;
    shim_.xOpen = open;
    shim_.xDelete = remove;
    sqlite3_vfs_register(&shim_, 1);
  }
  ~FaultyVfs() {
    fault_() = DiskFault::None;
    sqlite3_vfs_unregister(&shim_);
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void set(DiskFault fault) { fault_() = fault; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;  // owned; null when the file has no name
  };

  static std::atomic<DiskFault>& fault_() {
    static std::atomic<DiskFault> fault{DiskFault::None};
    return fault;
  }
  static std::string& folder_() {
    static std::string folder;
    return folder;
  }
  static sqlite3_vfs*& real_() {
    static sqlite3_vfs* real = nullptr;
    return real;
  }
  static bool affected(const char* path, DiskFault fault) {
    return fault_() == fault && path && std::string_view(path).starts_with(folder_());
  }
  static bool endsWith(const char* path, std::string_view suffix) {
    return path && std::string_view(path).ends_with(suffix);
  }
  static bool exists(const char* path) { return ::access(path, F_OK) == 0; }
  static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
  static sqlite3_file* real(sqlite3_file* file) { return of(file).real; }
  static const char* pathOf(sqlite3_file* file) {
    return of(file).path ? of(file).path->c_str() : nullptr;
  }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File& shim = of(file);
    shim.base.pMethods = nullptr;
    shim.real = reinterpret_cast<sqlite3_file*>(&shim + 1);
    shim.path = nullptr;
    const bool toReadOnly =
        (affected(name, DiskFault::ReadOnlyFile) && (flags & SQLITE_OPEN_MAIN_DB)) ||
        (affected(name, DiskFault::ReadOnlySidecars) && (flags & SQLITE_OPEN_WAL));
    if (affected(name, DiskFault::ReadOnlyFolder) && (flags & SQLITE_OPEN_CREATE) &&
        !exists(name)) {
      return SQLITE_CANTOPEN;
    }
    if (toReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real_()->xOpen(real_(), name, shim.real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (toReadOnly && outFlags) *outFlags = flags;
    if (name) shim.path = new std::string(name);
    shim.base.pMethods = methods();
    return SQLITE_OK;
  }

  static int remove(sqlite3_vfs*, const char* name, int syncDir) {
    if (affected(name, DiskFault::ReadOnlyFolder)) return SQLITE_IOERR_DELETE;
    return real_()->xDelete(real_(), name, syncDir);
  }

  static int close(sqlite3_file* file) {
    const int rc = real(file)->pMethods->xClose(real(file));
    delete of(file).path;
    of(file).path = nullptr;
    return rc;
  }
  static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (affected(pathOf(file), DiskFault::DiskFull)) return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), data, amount, offset);
  }
  // The shared-memory file is made by SQLite's own file layer, not through open(): a
  // write-protected folder stops it here.
  static int shmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    const char* path = pathOf(file);
    if (affected(path, DiskFault::ReadOnlyFolder) &&
        !exists((std::string(path) + "-shm").c_str())) {
      return SQLITE_READONLY_CANTINIT;
    }
    return real(file)->pMethods->xShmMap(real(file), page, pageSize, extend, out);
  }

  static const sqlite3_io_methods* methods() {
    static const sqlite3_io_methods table = {
        3,
        close,
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
          return real(f)->pMethods->xRead(real(f), data, amount, offset);
        },
        write,
        [](sqlite3_file* f, sqlite3_int64 size) {
          return real(f)->pMethods->xTruncate(real(f), size);
        },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
          return real(f)->pMethods->xFileSize(real(f), size);
        },
        [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
        [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
        [](sqlite3_file* f, int* out) {
          return real(f)->pMethods->xCheckReservedLock(real(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
          return real(f)->pMethods->xFileControl(real(f), op, arg);
        },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        shmMap,
        [](sqlite3_file* f, int offset, int n, int flags) {
          return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) {
          return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        },
        // No memory mapping: every read goes through xRead.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
          *out = nullptr;
          return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
    return &table;
  }

  sqlite3_vfs shim_{};
};

}  // namespace cc::test
