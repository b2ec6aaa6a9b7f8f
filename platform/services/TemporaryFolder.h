#pragma once

#include <filesystem>
#include <string>

namespace cc {

// A new, empty folder under the system's temporary directory, removed with
// everything in it when this goes. Headless runs keep their scratch save file
// here (SQLite adds -wal and -shm files beside it).
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when the folder couldn't be made; error() says why.
  const std::filesystem::path& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace cc
