#pragma once

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "app/window/render/MeshData.h"
#include "platform/render/Environment.h"

namespace cc {

// Where a scene's own things stand, seen from above: the generated ground
// stays flat under the ones that need it (rails, platforms, houses) and no
// tree grows near any of them.
struct SceneFootprint {
  struct Spot {
    glm::vec2 position{0.0f};  // x, z
    float radius = 1.0f;
    // Trees and rocks stand on the ground as it is; everything else wants it
    // flat.
    bool flattens = true;
  };
  std::vector<Spot> spots;

  // Spots at no real place (a thing flung to infinity) are left out.
  void add(const glm::vec3& position, float radius, bool flattens = true) {
    if (!std::isfinite(position.x) || !std::isfinite(position.z) || !std::isfinite(radius)) return;
    spots.push_back({{position.x, position.z}, radius, flattens});
  }
  // The circle around every spot (a small one around the origin when empty).
  glm::vec2 center() const;
  float radius() const;
  bool isFree(const glm::vec2& point, float clearance) const;
  // How far a point lies beyond the edge of the nearest spot that flattens
  // the ground (negative inside one), up to kOpenGround.
  float clearanceAt(const glm::vec2& point) const;
  // Works out where the spots are once, for the many questions the ground
  // asks while it is made; the spots must not change afterwards.
  void prepare();

  static constexpr float kOpenGround = 260.0f;

 private:
  float clearanceBySpots(const glm::vec2& point) const;

  // Clearance sampled on a grid of square cells, and the circle round all.
  std::vector<float> grid_;
  glm::vec2 gridOrigin_{0.0f};
  glm::ivec2 gridSize_{0};
  float gridCell_ = 4.0f;
  glm::vec2 center_{0.0f};
  float radius_ = 0.0f;
  bool prepared_ = false;
};

// What the land around a level holds besides rolling ground, as the scene's
// Environment object names it in its tag "Landscape:<words>": mountains, a
// river, dunes, highlands (higher hills).
struct Landscape {
  bool mountains = false;
  bool river = false;
  bool dunes = false;
  bool highlands = false;

  static Landscape parse(std::string_view tag);
  bool operator==(const Landscape&) const = default;
};

// The kind of country a look shows, read from its colours.
enum class Theme { Meadow, Autumn, Desert, Snow, Night };
Theme themeOf(const EnvironmentLook& look);

// Smooth deterministic noise in about -1..1, for ground and scenery.
float valueNoise(const glm::vec2& point, int seed);
float fractalNoise(const glm::vec2& point, int seed, int octaves);

// The ground: flat at the terrain height under the scene's things, rolling
// between them, rising to hills (and mountains, where the land has them)
// towards the horizon, with a river bed where it runs; coloured by what it
// is made of: grass, earth, sand, rock, snow.
MeshData buildTerrain(const EnvironmentLook& look, const Landscape& land,
                      const SceneFootprint& footprint);
MeshData buildTerrain(const EnvironmentLook& look, const SceneFootprint& footprint);
// The river's water where the ground dips below it (nothing without one).
MeshData buildWater(const EnvironmentLook& look, const Landscape& land,
                    const SceneFootprint& footprint);
// Height of that ground at a point (what trees stand on).
float terrainHeightAt(const EnvironmentLook& look, const Landscape& land,
                      const SceneFootprint& footprint, const glm::vec2& point);
float terrainHeightAt(const EnvironmentLook& look, const SceneFootprint& footprint,
                      const glm::vec2& point);
// Where a tree stands and how it grows.
struct TreeSpot {
  glm::vec3 foot{0.0f};
  float size = 1.0f;
  float hue = 0.0f;   // 0 darker to 1 lighter
  float turn = 0.0f;  // radians round its trunk
  // Which of the window's tree models: "tree" or "pine", and its variant.
  const char* model = "pine";
  int variant = 0;
};
// The trees and bushes around the scene, clear of its footprint, of the
// kinds the country grows.
std::vector<TreeSpot> plantTrees(const EnvironmentLook& look, const Landscape& land,
                                 const SceneFootprint& footprint);
std::vector<TreeSpot> plantTrees(const EnvironmentLook& look, const SceneFootprint& footprint);
// One tree at a level of detail: 0 in full, 1 of fewer parts, 2 a blob of
// its colours for far away.
void addTree(MeshData& mesh, const TreeSpot& tree, int detail);
// All of them, finely made.
MeshData buildTrees(const EnvironmentLook& look, const SceneFootprint& footprint);

}  // namespace cc
