#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cc {

// The packaged sound resources by name ("buttonSound"...). The game registers
// its clips at start; screens load them by name when they open.
class AudioLibrary {
 public:
  // Registers (or replaces) the clip of that name.
  ClipPtr add(std::string name, double lengthSeconds);
  // The clip, or null when the game has no such resource; a screen whose
  // click sound is missing stays silent, so that is not an error.
  ClipPtr loadClip(std::string_view name) const;
  bool contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // In name order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ClipPtr, std::less<>> clips_;
};

}  // namespace cc
