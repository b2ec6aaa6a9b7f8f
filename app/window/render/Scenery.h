#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "app/window/render/MeshData.h"
#include "platform/render/Environment.h"

namespace cc {

// Where a scene's own things stand, seen from above: the generated ground
// stays flat under them and no tree grows there.
struct SceneFootprint {
  struct Spot {
    glm::vec2 position{0.0f};  // x, z
    float radius = 1.0f;
  };
  std::vector<Spot> spots;

  void add(const glm::vec3& position, float radius) {
    spots.push_back({{position.x, position.z}, radius});
  }
  // The circle around every spot (a small one around the origin when empty).
  // Worked out once for the spots there are: the ground asks for every
  // point it makes.
  glm::vec2 center() const;
  float radius() const;
  bool isFree(const glm::vec2& point, float clearance) const;

 private:
  struct Circle {
    size_t spots = 0;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
  };
  const Circle& circle() const;
  mutable std::optional<Circle> circle_;
};

// Smooth deterministic noise in about -1..1, for ground and scenery.
float valueNoise(const glm::vec2& point, int seed);
float fractalNoise(const glm::vec2& point, int seed, int octaves);

// The rolling ground: flat at the terrain height under the scene, rising to
// hills towards the horizon, with grass shades and paths of dry earth.
MeshData buildTerrain(const EnvironmentLook& look, const SceneFootprint& footprint);
// Height of that ground at a point (what trees stand on).
float terrainHeightAt(const EnvironmentLook& look, const SceneFootprint& footprint,
                      const glm::vec2& point);
// Where a tree stands and how it grows.
struct TreeSpot {
  glm::vec3 foot{0.0f};
  float size = 1.0f;
  float hue = 0.0f;   // 0 dark green to 1 yellowish
  float turn = 0.0f;  // radians round its trunk
  bool broadleaf = false;
};
// The trees and bushes around the scene, clear of its footprint.
std::vector<TreeSpot> plantTrees(const EnvironmentLook& look, const SceneFootprint& footprint);
// One tree; coarse ones have fewer sides, for far away.
void addTree(MeshData& mesh, const TreeSpot& tree, bool coarse);
// All of them, finely made.
MeshData buildTrees(const EnvironmentLook& look, const SceneFootprint& footprint);

}  // namespace cc
