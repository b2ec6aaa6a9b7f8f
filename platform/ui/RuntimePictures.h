#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Subsystem.h"
#include "platform/ui/RgbaImage.h"

namespace cc {

// Pictures the game gets while it runs (the promotion pictures it
// downloads), by the name an Image shows them under. The renderer draws an
// Image whose picture is one of these names with these pixels; every other
// name is one of the renderer's own generated pictures.
//
// Names are the game's choice; they start with kPrefix so that they can
// never stand for a generated picture.
class RuntimePictures : public Subsystem {
 public:
  static constexpr std::string_view kPrefix = "runtime:";

  explicit RuntimePictures(World& world) : Subsystem(world) {}

  // Keeps `picture` under kPrefix + `key` and returns that name. A later
  // picture under the same key replaces it (and the renderer redraws).
  std::string put(std::string_view key, RgbaImage picture);
  // The picture under a name put() returned; null when there is none.
  const RgbaImage* find(std::string_view name) const;
  size_t size() const { return pictures_.size(); }

 private:
  std::map<std::string, RgbaImage, std::less<>> pictures_;
};

}  // namespace cc
