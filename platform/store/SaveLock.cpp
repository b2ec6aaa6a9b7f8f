#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cc {

namespace {

// O_NOFOLLOW and O_NONBLOCK: a symlink or a FIFO planted at the lock's name must neither
// redirect the open nor hang it.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

int openLockFile(const std::filesystem::path& lockFile) {
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  // A lock file left by another user can still be locked through a read-only descriptor.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(lockFile.c_str(), O_RDONLY | kOpenFlags);
  return fd;
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& lockFile) {
  fd_ = openLockFile(lockFile);
  if (fd_ < 0) {
    problem_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = lockFile.string() + " is not a regular file";
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
  } else {
    problem_ = std::strerror(errno);
  }
  ::close(fd_);
  fd_ = -1;
}

SaveLock::~SaveLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path SaveLock::lockFileFor(const std::filesystem::path& save) {
  std::filesystem::path lockFile = save;
  lockFile += ".lock";
  return lockFile;
}

}  // namespace cc
