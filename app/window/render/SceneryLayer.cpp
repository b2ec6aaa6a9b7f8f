/*
 * Gathers the trees, baked pieces, ground and water of a scene into one packed static geometry,
 * cut into square cells. make() does the gathering and touches no member, while adopt() takes the
 * result in and notes the look and land it was made for; build() is the two in a row. isStale()
 * compares those notes and the remembered key with what is shown now, so a new make has to be
 * followed by remember(), or a changed key keeps answering stale.
 */
#include "app/window/render/SceneryLayer.h"

#include <cmath>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/World.h"

namespace cc {

namespace {

// The trees are cut into groves and the ground into patches this wide, for
// what is out of sight to be left out.
constexpr float kGroveSize = 40.0f;
constexpr float kGroundPatchSize = 160.0f;

using Cell = std::pair<int, int>;

Cell groveOf(const glm::vec3& point) {
  // Rounds down instead of towards zero, so x = -5 falls in cell -1 and x = 5 in cell 0; a plain
  // cast would make the cells around zero twice as wide.
  return {static_cast<int>(std::floor(point.z / kGroveSize)),
          static_cast<int>(std::floor(point.x / kGroveSize))};
}

}  // namespace

bool SceneryLayer::isStale(World& scene, const EnvironmentLook& look, const Landscape& land,
                           std::string& key) const {
  // Stays 0 when every object is persistent. Persistent ones are passed over, so that the key
  // hangs on an object of the scene's own.
  uint64_t firstOwn = 0;
  for (const GameObject* object : scene.objects()) {
    if (!object->isPersistent()) {
      firstOwn = object->id();
      break;
    }
  }
  key = std::to_string(scene.sceneIndex()) + ":" + std::to_string(firstOwn);
  return key != key_ || !(look == look_) || !(land == land_);
}

void SceneryLayer::build(const EnvironmentLook& look, const Landscape& land,
                         const SceneSurvey& survey) {
  adopt(make(look, land, survey), look, land);
}

void SceneryLayer::adopt(StaticGeometry::Packed made, const EnvironmentLook& look,
                         const Landscape& land) {
  geometry_.adopt(std::move(made));
  look_ = look;
  land_ = land;
}

StaticGeometry::Packed SceneryLayer::make(const EnvironmentLook& look, const Landscape& land,
                                          const SceneSurvey& survey) {
  StaticGeometry geometry;
  const SceneFootprint& footprint = survey.footprint;
  std::map<Cell, std::vector<MeshData>> groves;
  // Bushes and stones are too low for shadows worth their cost.
  std::map<Cell, std::vector<MeshData>> undergrowth;
  const auto groveAt = [&](const glm::vec3& point) -> std::vector<MeshData>& {
    std::vector<MeshData>& details = groves[groveOf(point)];
    details.resize(3);
    return details;
  };
  for (const TreeSpot& tree : plantTrees(look, land, footprint)) {
    const bool low =
        std::string_view(tree.model) != "tree" && std::string_view(tree.model) != "pine";
    std::vector<MeshData>& details = low ? undergrowth[groveOf(tree.foot)] : groveAt(tree.foot);
    details.resize(3);
    for (int detail = 0; detail < 3; ++detail) addTree(details[detail], tree, detail);
  }
  for (const BakedPiece& piece : survey.baked) {
    glm::mat4 model = piece.model;
    if (piece.rooted) {
      const glm::vec2 foot{model[3].x, model[3].z};
      // Lifts by the ground's height over the flat level: with terrainHeight 2 and ground at 5
      // under the foot, the piece goes up by 3.
      model[3].y += terrainHeightAt(look, land, footprint, foot) - look.terrainHeight;
    }
    std::vector<MeshData>& details = groveAt(glm::vec3(model[3]));
    if (piece.fine) details[0].append(*piece.fine, model, piece.tint);
    if (piece.coarse) details[1].append(*piece.coarse, model, piece.tint);
  }
  // Baked pieces fill details 0 and 1 only, so detail 2 of a grove holds nothing but trees.
  for (auto& [cell, details] : groves) geometry.addPart(std::move(details), {0, 1, 1, 2});
  for (auto& [cell, details] : undergrowth) {
    geometry.addPart(std::move(details), {0, 1, -1, -1}, false);
  }
  if (look.terrain) {
    for (MeshData& patch : cutIntoCells(buildTerrain(look, land, footprint), kGroundPatchSize)) {
      std::vector<MeshData> details;
      details.push_back(std::move(patch));
      geometry.addPart(std::move(details), {0, 0, 0, 0}, false);
    }
    for (MeshData& pool : cutIntoCells(buildWater(look, land, footprint), kGroundPatchSize)) {
      std::vector<MeshData> details;
      details.push_back(std::move(pool));
      geometry.addPart(std::move(details), {0, 0, 0, 0}, false);
    }
  }
  return geometry.takePacked();
}

}  // namespace cc
