#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/window/render/Scenery.h"
#include "app/window/render/StaticGeometry.h"
#include "platform/render/Environment.h"

namespace cc {

class World;

// A thing of the scene that never moves, made once with the ground instead
// of being gathered every frame: a house, a tree, a station's roof.
struct BakedPiece {
  const MeshData* fine = nullptr;
  const MeshData* coarse = nullptr;
  glm::mat4 model{1.0f};
  glm::vec3 tint{1.0f};
  // Stands on the ground as it is (a tree on a slope): lifted onto it.
  bool rooted = false;
};

// What the scene holds, as the scenery is made for it: where its things
// stand and which of them are made with the ground.
struct SceneSurvey {
  SceneFootprint footprint;
  std::vector<BakedPiece> baked;
};

// The ground, the trees and the scene's still things, in one static buffer,
// made again when the scene changes (or its surroundings do).
class SceneryLayer {
 public:
  // Whether the scenery was made for another scene, look or land; `key`
  // names the scene shown now, for remember() once the scenery is made for
  // it.
  bool isStale(World& scene, const EnvironmentLook& look, const Landscape& land,
               std::string& key) const;
  // Trees and still things grove by grove, each fine and coarse; then the
  // ground and the water, cut the same way, so that what stands on them
  // hides most of them before they are shaded. The survey's footprint must
  // be prepared.
  void build(const EnvironmentLook& look, const Landscape& land, const SceneSurvey& survey);
  void remember(std::string key) { key_ = std::move(key); }
  // What build() makes, without sending it: needs no graphics context, so
  // it can be made on a worker. One at a time (the trees' models are made
  // as they are first needed).
  static StaticGeometry::Packed make(const EnvironmentLook& look, const Landscape& land,
                                     const SceneSurvey& survey);
  // Shows what make() made for `look` and `land` from now on.
  void adopt(StaticGeometry::Packed made, const EnvironmentLook& look, const Landscape& land);
  const StaticGeometry& geometry() const { return geometry_; }

 private:
  std::string key_;
  EnvironmentLook look_;
  Landscape land_;
  StaticGeometry geometry_;
};

}  // namespace cc
