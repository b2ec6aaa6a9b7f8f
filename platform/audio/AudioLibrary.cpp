/*
 * Keeps shared, immutable clips in a map ordered by name, so a replaced clip lives on for whoever
 * still holds its pointer.
 */
#include "platform/audio/AudioLibrary.h"

namespace cc {

ClipPtr AudioLibrary::add(std::string name, double lengthSeconds) {
  // Not moved here, since the next line still needs name for the key.
  auto clip = std::make_shared<const AudioClip>(name, lengthSeconds);
  clips_[std::move(name)] = clip;
  return clip;
}

ClipPtr AudioLibrary::loadClip(std::string_view name) const {
  auto found = clips_.find(name);
  return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> AudioLibrary::names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace cc
