#include "app/window/render/SceneryLayer.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "app/window/render/Scenery.h"
#include "platform/core/World.h"

namespace cc {

namespace {

// The trees are cut into groves and the ground into patches this wide, for
// what is out of sight to be left out.
constexpr float kGroveSize = 120.0f;
constexpr float kGroundPatchSize = 160.0f;

}  // namespace

bool SceneryLayer::isStale(World& scene, const EnvironmentLook& look, std::string& key) const {
  uint64_t firstOwn = 0;
  for (const GameObject* object : scene.objects()) {
    if (!object->isPersistent()) {
      firstOwn = object->id();
      break;
    }
  }
  key = std::to_string(scene.sceneIndex()) + ":" + std::to_string(firstOwn);
  return key != key_ || !(look == look_);
}

void SceneryLayer::build(const EnvironmentLook& look, const SceneFootprint& footprint) {
  geometry_.clear();
  std::map<std::pair<int, int>, std::vector<TreeSpot>> groves;
  for (const TreeSpot& tree : plantTrees(look, footprint)) {
    groves[{static_cast<int>(std::floor(tree.foot.z / kGroveSize)),
            static_cast<int>(std::floor(tree.foot.x / kGroveSize))}]
        .push_back(tree);
  }
  for (const auto& [cell, grove] : groves) {
    std::vector<MeshData> details(2);
    for (const TreeSpot& tree : grove) {
      addTree(details[0], tree, false);
      addTree(details[1], tree, true);
    }
    geometry_.addPart(std::move(details), {0, 1, 1, 1});
  }
  if (look.terrain) {
    for (MeshData& patch : cutIntoCells(buildTerrain(look, footprint), kGroundPatchSize)) {
      std::vector<MeshData> details;
      details.push_back(std::move(patch));
      geometry_.addPart(std::move(details), {0, 0, 0, 0}, false);
    }
  }
  geometry_.upload();
  look_ = look;
}

}  // namespace cc
