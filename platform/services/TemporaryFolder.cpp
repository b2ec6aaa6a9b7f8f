/*
 * Makes a uniquely named folder on construction and deletes it recursively on destruction; path_
 * stays empty after a failure, which tells the destructor to delete nothing.
 */
#include "platform/services/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace cc {

TemporaryFolder::TemporaryFolder() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    error_ = "no temporary directory: " + error.message();
    return;
  }
  std::string pattern = (base / "coaster-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable, zero-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    error_ = "can't make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return;
  }
  path_ = name.data();
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace cc
