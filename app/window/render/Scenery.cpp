#include "app/window/render/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace cc {

namespace {

constexpr float kGroundRadius = 900.0f;
constexpr int kGroundRings = 36;
constexpr int kGroundSegments = 56;
// Hills begin this far beyond the scene and are fully grown a little further.
constexpr float kHillsFrom = 70.0f;
constexpr float kHillsGrown = 260.0f;
constexpr float kHillHeight = 55.0f;

uint32_t hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float unitHash(int x, int y, int seed) {
  return static_cast<float>(hash(x, y, seed) & 0xffffu) / 65535.0f;
}

float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

// A small seeded generator for placing scenery; the same seed places the same
// trees.
class Scatter {
 public:
  explicit Scatter(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0xffffff);
  }
  float between(float low, float high) { return low + (high - low) * next(); }

 private:
  uint32_t state_;
};

float hillAmount(const SceneFootprint& footprint, const glm::vec2& point) {
  const float beyond = glm::length(point - footprint.center()) - footprint.radius();
  return smooth(std::clamp((beyond - kHillsFrom) / (kHillsGrown - kHillsFrom), 0.0f, 1.0f));
}

glm::vec3 groundColor(const EnvironmentLook& look, const glm::vec2& point, float hills) {
  const float patches = fractalNoise(point * 0.035f, look.scenerySeed + 11, 3);
  const float fine = valueNoise(point * 0.4f, look.scenerySeed + 12);
  glm::vec3 color = look.terrainColor * (0.92f + 0.12f * patches + 0.04f * fine);
  // Dry, sunlit grass on the slopes far away.
  color = glm::mix(color, glm::vec3(0.55f, 0.6f, 0.32f), hills * 0.35f);
  const float earth = std::clamp(
      (fractalNoise(point * 0.02f, look.scenerySeed + 13, 2) - 0.45f) * 4.0f, 0.0f, 1.0f);
  return glm::mix(color, glm::vec3(0.55f, 0.47f, 0.34f), earth * 0.45f * (1.0f - hills));
}

// The shapes a tree is made of, finer or coarser.
struct TreeParts {
  MeshData trunk;
  MeshData crown;
  MeshData bush;
};

const TreeParts& treePartsFor(bool coarse) {
  static const TreeParts fine{makeCylinder(5), makeCone(6), makeSphere(4, 6)};
  static const TreeParts rough{makeCylinder(3), makeCone(4), makeSphere(3, 4)};
  return coarse ? rough : fine;
}

}  // namespace

void addTree(MeshData& mesh, const TreeSpot& tree, bool coarse) {
  const TreeParts& parts = treePartsFor(coarse);
  const glm::vec3 bark{0.42f, 0.30f, 0.20f};
  const glm::vec3 leaves =
      glm::mix(glm::vec3(0.16f, 0.42f, 0.18f), glm::vec3(0.30f, 0.52f, 0.16f), tree.hue);
  const float size = tree.size;
  const glm::mat4 base =
      glm::rotate(glm::translate(glm::mat4(1.0f), tree.foot), tree.turn, glm::vec3(0, 1, 0));
  if (tree.broadleaf) {
    mesh.append(
        parts.trunk,
        glm::scale(glm::translate(base, {0, 1.1f * size, 0}), glm::vec3(0.35f, 2.2f, 0.35f) * size),
        bark);
    mesh.append(
        parts.bush,
        glm::scale(glm::translate(base, {0, 3.1f * size, 0}), glm::vec3(3.0f, 2.6f, 3.0f) * size),
        leaves * 1.1f);
    return;
  }
  mesh.append(
      parts.trunk,
      glm::scale(glm::translate(base, {0, 0.7f * size, 0}), glm::vec3(0.3f, 1.4f, 0.3f) * size),
      bark);
  for (int tier = 0; tier < 2; ++tier) {
    const float t = static_cast<float>(tier);
    const float width = (2.8f - 0.9f * t) * size;
    const glm::mat4 frame = glm::scale(glm::translate(base, {0, (2.3f + 1.6f * t) * size, 0}),
                                       glm::vec3(width, 2.8f * size, width));
    mesh.append(parts.crown, frame, leaves * (0.9f + 0.08f * t));
  }
}

const SceneFootprint::Circle& SceneFootprint::circle() const {
  if (circle_ && circle_->spots == spots.size()) return *circle_;
  Circle circle;
  circle.spots = spots.size();
  if (!spots.empty()) {
    glm::vec2 low = spots.front().position;
    glm::vec2 high = low;
    for (const Spot& spot : spots) {
      low = glm::min(low, spot.position - spot.radius);
      high = glm::max(high, spot.position + spot.radius);
    }
    circle.center = (low + high) * 0.5f;
  }
  circle.radius = 20.0f;
  for (const Spot& spot : spots) {
    circle.radius =
        std::max(circle.radius, glm::length(spot.position - circle.center) + spot.radius);
  }
  circle_ = circle;
  return *circle_;
}

glm::vec2 SceneFootprint::center() const {
  return circle().center;
}

float SceneFootprint::radius() const {
  return circle().radius;
}

bool SceneFootprint::isFree(const glm::vec2& point, float clearance) const {
  return std::none_of(spots.begin(), spots.end(), [&](const Spot& spot) {
    return glm::length(point - spot.position) < spot.radius + clearance;
  });
}

float valueNoise(const glm::vec2& point, int seed) {
  const glm::vec2 cell = glm::floor(point);
  const glm::vec2 f = point - cell;
  const int x = static_cast<int>(cell.x);
  const int y = static_cast<int>(cell.y);
  const float a = unitHash(x, y, seed);
  const float b = unitHash(x + 1, y, seed);
  const float c = unitHash(x, y + 1, seed);
  const float d = unitHash(x + 1, y + 1, seed);
  const float u = smooth(f.x);
  const float v = smooth(f.y);
  return (a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v) * 2.0f - 1.0f;
}

float fractalNoise(const glm::vec2& point, int seed, int octaves) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float frequency = 1.0f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * valueNoise(point * frequency, seed + i * 101);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.03f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

float terrainHeightAt(const EnvironmentLook& look, const SceneFootprint& footprint,
                      const glm::vec2& point) {
  const float hills = look.hills ? hillAmount(footprint, point) : 0.0f;
  if (hills <= 0.0f) return look.terrainHeight;
  const float shape = fractalNoise(point * 0.006f, look.scenerySeed, 4) * 0.5f + 0.5f;
  return look.terrainHeight + hills * kHillHeight * shape * shape * 1.6f;
}

MeshData buildTerrain(const EnvironmentLook& look, const SceneFootprint& footprint) {
  MeshData mesh;
  const glm::vec2 middle = footprint.center();
  // Rings close together near the scene, far apart towards the horizon,
  // and none past where the fog hides the ground completely.
  const float reach = std::min(kGroundRadius, look.fogEnd * 1.15f + footprint.radius());
  const auto ringRadius = [reach](int ring) {
    const float t = static_cast<float>(ring) / kGroundRings;
    return reach * t * t;
  };
  const auto pointAt = [&](int ring, int segment) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                        static_cast<float>(kGroundSegments);
    const glm::vec2 p = middle + ringRadius(ring) * glm::vec2(std::cos(angle), std::sin(angle));
    return glm::vec3(p.x, terrainHeightAt(look, footprint, p), p.y);
  };
  for (int ring = 0; ring <= kGroundRings; ++ring) {
    for (int segment = 0; segment <= kGroundSegments; ++segment) {
      const glm::vec3 p = pointAt(ring, segment);
      const glm::vec2 flat{p.x, p.z};
      // The slope from neighbouring heights.
      const float e = 2.0f;
      const float dx = terrainHeightAt(look, footprint, flat + glm::vec2(e, 0)) -
                       terrainHeightAt(look, footprint, flat - glm::vec2(e, 0));
      const float dz = terrainHeightAt(look, footprint, flat + glm::vec2(0, e)) -
                       terrainHeightAt(look, footprint, flat - glm::vec2(0, e));
      const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
      mesh.vertices.push_back(
          {p, normal, groundColor(look, flat, hillAmount(footprint, flat)), flat * 0.25f});
    }
  }
  const uint32_t stride = kGroundSegments + 1;
  for (int ring = 0; ring < kGroundRings; ++ring) {
    for (int segment = 0; segment < kGroundSegments; ++segment) {
      const uint32_t inner = static_cast<uint32_t>(ring) * stride + static_cast<uint32_t>(segment);
      const uint32_t outer = inner + stride;
      mesh.quad(inner, inner + 1, outer + 1, outer);
    }
  }
  return mesh;
}

std::vector<TreeSpot> plantTrees(const EnvironmentLook& look, const SceneFootprint& footprint) {
  std::vector<TreeSpot> trees;
  Scatter scatter(look.scenerySeed);
  const glm::vec2 middle = footprint.center();
  const float inner = footprint.radius() * 0.35f;
  const float outer = footprint.radius() + 160.0f;
  for (int attempt = 0; attempt < look.trees * 8 && static_cast<int>(trees.size()) < look.trees;
       ++attempt) {
    const float angle = scatter.between(0.0f, 6.2832f);
    const float reach = std::sqrt(scatter.next()) * (outer - inner) + inner;
    const glm::vec2 spot = middle + reach * glm::vec2(std::cos(angle), std::sin(angle));
    const float size = scatter.between(0.8f, 1.5f);
    if (!footprint.isFree(spot, 4.0f * size)) continue;
    // Trees gather in groves rather than standing evenly.
    if (fractalNoise(spot * 0.03f, look.scenerySeed + 5, 2) < -0.1f && scatter.next() < 0.7f) {
      continue;
    }
    TreeSpot tree;
    tree.foot = {spot.x, terrainHeightAt(look, footprint, spot) - 0.1f, spot.y};
    tree.size = size;
    tree.hue = scatter.next();
    tree.turn = scatter.between(0.0f, 6.28f);
    tree.broadleaf = scatter.next() < 0.3f;
    trees.push_back(tree);
  }
  return trees;
}

MeshData buildTrees(const EnvironmentLook& look, const SceneFootprint& footprint) {
  MeshData mesh;
  for (const TreeSpot& tree : plantTrees(look, footprint)) addTree(mesh, tree, false);
  return mesh;
}

}  // namespace cc
