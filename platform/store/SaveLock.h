#pragma once

#include <filesystem>
#include <string>

namespace cc {

// Keeps a second running copy of the game off a save that one already plays on: an
// advisory flock on a small file beside the save. The kernel drops the lock when the
// process ends in any way, a kill included, so a crash never leaves the save locked.
class SaveLock {
 public:
  enum class State {
    Held,         // this process holds the lock
    InUse,        // another process holds it
    Unavailable,  // no lock file could be opened (read-only folder, odd file in its place)
  };

  // Takes the lock at once or not at all: a game that waited would look frozen.
  explicit SaveLock(const std::filesystem::path& lockFile);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  State state() const { return state_; }
  // Why the lock is Unavailable.
  const std::string& problem() const { return problem_; }

  // save.db -> save.db.lock
  static std::filesystem::path lockFileFor(const std::filesystem::path& save);

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace cc
