/*
 * Stores pictures in a map under prefixed names; find() takes the full name that put() returned,
 * not the bare key.
 */
#include "platform/ui/RuntimePictures.h"

namespace cc {

std::string RuntimePictures::put(std::string_view key, RgbaImage picture) {
  std::string name = std::string(kPrefix) + std::string(key);
  pictures_.insert_or_assign(name, std::move(picture));
  return name;
}

const RgbaImage* RuntimePictures::find(std::string_view name) const {
  const auto found = pictures_.find(name);
  return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace cc
