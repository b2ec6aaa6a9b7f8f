#pragma once

#include <string>
#include <string_view>

namespace cc {

// Lets a trouble that is found frame after frame (a reference left unset, a
// piece missing from the scene) be written to the log once instead of once a
// frame. Hold one per trouble that is reported on its own:
//
//   if (missingTarget_.firstTime()) reportMissing("target");
//
// A trouble that comes in several forms passes a key: a new key is a new
// trouble and is written, the same key again is not. reset() says the trouble
// is over, so that it is written again should it come back.
class ReportOnce {
 public:
  // True the first time, and whenever `key` differs from the key that was
  // last let through; false for a repeat until reset().
  bool firstTime(std::string_view key = {}) {
    if (reported_ && key == key_) return false;
    reported_ = true;
    key_ = key;
    return true;
  }
  void reset() {
    reported_ = false;
    key_.clear();
  }

 private:
  bool reported_ = false;
  std::string key_;
};

}  // namespace cc
