#pragma once

#include <string>

#include "app/window/render/StaticGeometry.h"
#include "platform/render/Environment.h"

namespace cc {

class World;
struct SceneFootprint;

// The ground and the trees of the scene being shown, in one static buffer,
// made again when the scene changes (or its surroundings do).
class SceneryLayer {
 public:
  // Whether the scenery was made for another scene or look; `key` names
  // the scene shown now, for remember() once the scenery is made for it.
  bool isStale(World& scene, const EnvironmentLook& look, std::string& key) const;
  // Trees grove by grove, each fine and coarse; then the ground, cut the
  // same way, so that what stands on it hides most of it before it is
  // shaded.
  void build(const EnvironmentLook& look, const SceneFootprint& footprint);
  void remember(std::string key) { key_ = std::move(key); }
  const StaticGeometry& geometry() const { return geometry_; }

 private:
  std::string key_;
  EnvironmentLook look_;
  StaticGeometry geometry_;
};

}  // namespace cc
