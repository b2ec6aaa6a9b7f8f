/*
 * Builds the ground, river water and trees round a level from a seed, the look's colours and the
 * footprint of the scene's own things. Ground and water sample reliefAt on the same grid, and
 * trees get their height from it through terrainHeightAt, so the three fit together. The noise
 * beneath depends only on position and seed, so equal inputs give the same land. Call
 * SceneFootprint's prepare() after the last add() and before building, or each clearance question
 * walks the spots. Relief is worked out relative to look.terrainHeight, which is added at the end.
 */
#include "app/window/render/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "app/window/render/Models.h"

namespace cc {

namespace {

constexpr float kGroundRadius = 900.0f;
// The ground stays flat this far beyond the edge of what needs it flat, and
// rolls freely a little further on.
constexpr float kFlatMargin = 16.0f;
constexpr float kRollingFrom = 50.0f;
// Hills begin this far beyond the scene and are fully grown a little further.
constexpr float kHillsFrom = 70.0f;
constexpr float kHillsGrown = 260.0f;
constexpr float kHillHeight = 55.0f;
constexpr float kMountainHeight = 230.0f;
// The river: its bed's half width, its depth and its water under the ground.
constexpr float kRiverHalfWidth = 8.0f;
constexpr float kRiverDepth = 3.6f;
// Has to stay less than kRiverDepth, or buildWater would find no cell low enough for water.
constexpr float kWaterBelowGround = 0.9f;
// Ground rings finer than this no frame would show.
constexpr float kFinestCell = 14.0f;
constexpr int kInnerCellsAcross = 90;

// Mixes a lattice point and a seed into scattered bits. The arithmetic is unsigned so that
// overflow wraps instead of being undefined, for negative coordinates too.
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
  // The clamp comes first because the cubic turns back outside 0..1. Its slope is zero at both
  // ends, so ramps join flat ground without a crease.
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// 0 at `from`, 1 at `to`, smoothly between.
float ramp(float value, float from, float to) {
  return smooth((value - from) / (to - from));
}

// A small seeded generator for placing scenery; the same seed places the same
// trees.
class Scatter {
 public:
  // Xorshift never leaves a zero state; the added 1 starts seed 0 at 1.
  explicit Scatter(int seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 1u) {}
  // Each call advances the state, so adding, dropping or reordering a call changes everything
  // placed after it. The low 24 bits fit a float exactly, and both 0 and 1 can come out.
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

// Measured from the footprint's circle, not the nearest spot: with a radius of 20, a point 185
// from the middle is 165 beyond it and gets (165 - 70) / 190 = 0.5.
float hillAmount(const SceneFootprint& footprint, const glm::vec2& point) {
  const float beyond = glm::length(point - footprint.center()) - footprint.radius();
  return ramp(beyond, kHillsFrom, kHillsGrown);
}

// How far a point is from the middle of the river (which runs straight
// through the scene's middle, meandering, at an angle the seed picks).
float riverDistance(const EnvironmentLook& look, const SceneFootprint& footprint,
                    const glm::vec2& point) {
  const float angle = unitHash(look.scenerySeed, 3, 91) * 3.14159f;
  const glm::vec2 along{std::cos(angle), std::sin(angle)};
  const glm::vec2 across{-along.y, along.x};
  const glm::vec2 offset = point - footprint.center();
  const float s = glm::dot(offset, along);
  // The river swings up to 90 to either side of its straight axis. The distance is taken across
  // that axis, not at right angles to the bend.
  const float meander = fractalNoise({s * 0.004f, 0.5f}, look.scenerySeed + 17, 2) * 90.0f;
  return std::abs(glm::dot(offset, across) - meander);
}

// The shape of the ground at a point, above (or in a river bed, below) the
// terrain height.
float reliefAt(const EnvironmentLook& look, const Landscape& land, const SceneFootprint& footprint,
               const glm::vec2& point) {
  // Clearance is capped at kOpenGround, so each ramp over it must end by 260 to reach its full
  // height.
  const float clearance = footprint.clearanceAt(point);
  const float open = ramp(clearance, kFlatMargin, kRollingFrom);
  float height = 0.0f;
  if (open > 0.0f) {
    // Noise moved to 0..1 and squared, which widens the low ground and keeps the tops. This part
    // adds at most 7, or 16 in highlands.
    const float roll = fractalNoise(point * 0.012f, look.scenerySeed + 1, 3) * 0.5f + 0.5f;
    height += (land.highlands ? 16.0f : 7.0f) * roll * roll * open;
    const float hills = hillAmount(footprint, point);
    if (hills > 0.0f) {
      const float shape = fractalNoise(point * 0.006f, look.scenerySeed, 4) * 0.5f + 0.5f;
      height += hills * kHillHeight * shape * shape * 1.6f;
    }
    if (land.mountains) {
      const float rise = ramp(clearance, 30.0f, 230.0f);
      // Folding the noise about zero makes a sharp crest wherever it changes sign, and cubing
      // narrows it. A crest adds up to 230 + 25.
      const float ridge = 1.0f - std::abs(fractalNoise(point * 0.0045f, look.scenerySeed + 7, 4));
      height += rise * (ridge * ridge * ridge * kMountainHeight + 25.0f * ridge);
    }
    if (land.dunes) {
      const float wave = std::sin(point.x * 0.05f + point.y * 0.02f +
                                  fractalNoise(point * 0.01f, look.scenerySeed + 8, 2) * 3.0f) *
                             0.5f +
                         0.5f;
      height += open * 4.5f * wave * wave;
      const float mesa = ramp(fractalNoise(point * 0.004f, look.scenerySeed + 9, 3), 0.18f, 0.26f);
      height += ramp(clearance, 60.0f, 160.0f) * mesa * 38.0f;
    }
  }
  if (land.river) {
    // Has to run after the other relief, which it scales to nothing within 12 of the river's
    // middle, so that the bed is cut from level ground.
    const float fromRiver = riverDistance(look, footprint, point);
    // The river runs in its own valley and passes the course a little way
    // off, under the rails where it must cross them, as through a culvert.
    height *= ramp(fromRiver, kRiverHalfWidth * 1.5f, kRiverHalfWidth * 7.0f);
    // Full depth within 4.8 of the middle and none from 12.8 on: at 8.8 the bed is half cut, 1.8
    // deep. Under a clearance of 8 it isn't cut at all, which keeps the course level.
    const float bed = 1.0f - ramp(fromRiver, kRiverHalfWidth * 0.6f, kRiverHalfWidth * 1.6f);
    height -= bed * kRiverDepth * ramp(clearance, 8.0f, 20.0f);
  }
  return height;
}

// ---------------------------------------------------------------- colours

struct Palette {
  glm::vec3 grass;
  glm::vec3 dryGrass;
  glm::vec3 earth;
  glm::vec3 gravel;
  glm::vec3 rock;
  glm::vec3 snow{0.93f, 0.95f, 0.98f};
  glm::vec3 sand{0.82f, 0.74f, 0.55f};
  glm::vec3 water{0.18f, 0.4f, 0.55f};
};

Palette paletteFor(const EnvironmentLook& look) {
  // A little greyer than the look's colour: a whole field of pure colour
  // under a bright sun reads as paint, not grass.
  const glm::vec3 base =
      glm::mix(look.terrainColor, glm::vec3(glm::dot(look.terrainColor, glm::vec3(0.33f))), 0.22f);
  // Fills the first five fields in the order they are declared, so a new field put among them
  // would shift the colours. Snow, sand and water keep their defaults.
  Palette p{base,
            base * glm::vec3(1.15f, 1.06f, 0.8f),
            {0.5f, 0.4f, 0.28f},
            {0.56f, 0.54f, 0.5f},
            {0.5f, 0.49f, 0.47f}};
  switch (themeOf(look)) {
    case Theme::Desert:
      p.dryGrass = base * glm::vec3(1.1f, 1.05f, 1.0f);
      p.earth = base * glm::vec3(0.9f, 0.78f, 0.7f);
      p.rock = {0.7f, 0.44f, 0.3f};
      p.sand = base * 1.08f;
      break;
    case Theme::Snow:
      p.dryGrass = base * glm::vec3(0.94f, 0.96f, 1.0f);
      p.earth = {0.62f, 0.62f, 0.64f};
      p.rock = {0.42f, 0.42f, 0.45f};
      p.gravel = {0.6f, 0.6f, 0.62f};
      p.sand = {0.8f, 0.82f, 0.85f};
      p.water = {0.45f, 0.6f, 0.7f};
      break;
    case Theme::Autumn:
      // Fields still green under the turning trees, with fallen leaves.
      p.grass = {0.34f, 0.44f, 0.2f};
      p.dryGrass = {0.56f, 0.44f, 0.2f};
      break;
    default:
      break;
  }
  return p;
}

// Lays layer over layer: grass, earth, gravel, river sand, rock, snow. A later one covers those
// before it, so the order decides what shows where two meet. The height is counted from the
// terrain height, not in world space.
glm::vec3 groundColor(const EnvironmentLook& look, const Landscape& land, const Palette& palette,
                      const SceneFootprint& footprint, const glm::vec2& point, float height,
                      const glm::vec3& normal) {
  const int seed = look.scenerySeed;
  const float patches = fractalNoise(point * 0.03f, seed + 11, 3) * 0.5f + 0.5f;
  const float fine = valueNoise(point * 0.3f, seed + 12);
  glm::vec3 color = glm::mix(palette.grass, palette.dryGrass, smooth(patches * 1.3f - 0.2f));
  color *= 0.94f + 0.07f * fine;
  const float clearance = footprint.clearanceAt(point);
  // Bare earth in patches out in the open, and a worn gravel bed under and
  // beside the rails and paths.
  const float earth =
      std::clamp((fractalNoise(point * 0.02f, seed + 13, 2) - 0.4f) * 4.0f, 0.0f, 1.0f) *
      ramp(clearance, 2.0f, 30.0f);
  color = glm::mix(color, palette.earth, earth * 0.45f);
  color = glm::mix(color, palette.gravel, (1.0f - ramp(clearance, -2.0f, 3.0f)) * 0.4f);
  if (land.river) {
    const float fromRiver = riverDistance(look, footprint, point);
    const float bank = 1.0f - ramp(fromRiver, kRiverHalfWidth, kRiverHalfWidth * 1.8f);
    color = glm::mix(color, palette.sand, bank * ramp(clearance, 6.0f, 16.0f));
  }
  // Rock where it is steep, snow high up (and a little less on the steep).
  const float steep = ramp(1.0f - normal.y, 0.12f, 0.3f);
  color = glm::mix(color, palette.rock * (0.9f + 0.15f * fine), steep);
  const float snowline = 80.0f + 25.0f * fractalNoise(point * 0.01f, seed + 14, 2);
  const float snow = ramp(height, snowline, snowline + 20.0f) * (1.0f - steep * 0.6f);
  return glm::mix(color, palette.snow, snow);
}

// ---------------------------------------------------------------- ground grid

// Positions along one axis: even steps across the scene, then steps
// growing towards the horizon.
std::vector<float> axisSteps(float middle, float inner, float reach) {
  // An inner radius over 630 gets wider cells instead of more of them: at 900, 1800 / 90 = 20.
  const float cell = std::max(kFinestCell, 2.0f * inner / kInnerCellsAcross);
  std::vector<float> half{0.0f};
  float step = cell;
  // With inner 20, reach 60 and cells of 14 this gives 0, 14, 28, then 28 + 21 = 49, then 60, the
  // last step being cut to end at the edge.
  while (half.back() < reach) {
    if (half.back() > inner) step *= 1.5f;
    half.push_back(std::min(half.back() + step, reach));
  }
  std::vector<float> steps;
  // Mirrors the half from the outside in, stopping before index 0 so that the middle appears once.
  for (size_t i = half.size(); i-- > 1;) steps.push_back(middle - half[i]);
  for (float h : half) steps.push_back(middle + h);
  return steps;
}

struct GroundGrid {
  std::vector<float> xs;
  std::vector<float> zs;
  std::vector<float> heights;  // above the terrain height; x fastest

  float at(size_t i, size_t j) const { return heights[j * xs.size() + i]; }
};

GroundGrid groundGridFor(const EnvironmentLook& look, const Landscape& land,
                         const SceneFootprint& footprint) {
  GroundGrid grid;
  const glm::vec2 middle = footprint.center();
  const float inner = footprint.radius() + kRollingFrom;
  const float reach = std::min(kGroundRadius, look.fogEnd * 1.15f + footprint.radius());
  grid.xs = axisSteps(middle.x, std::min(inner, reach), reach);
  grid.zs = axisSteps(middle.y, std::min(inner, reach), reach);
  grid.heights.resize(grid.xs.size() * grid.zs.size());
  for (size_t j = 0; j < grid.zs.size(); ++j) {
    for (size_t i = 0; i < grid.xs.size(); ++i) {
      grid.heights[j * grid.xs.size() + i] =
          look.hills ? reliefAt(look, land, footprint, {grid.xs[i], grid.zs[j]}) : 0.0f;
    }
  }
  return grid;
}

// Takes the slope from the neighbours on both sides, or from one side at the grid's edge. The
// divisor has a floor because an axis of a single point would otherwise divide by zero.
glm::vec3 gridNormal(const GroundGrid& grid, size_t i, size_t j) {
  const size_t i0 = i > 0 ? i - 1 : i;
  const size_t i1 = i + 1 < grid.xs.size() ? i + 1 : i;
  const size_t j0 = j > 0 ? j - 1 : j;
  const size_t j1 = j + 1 < grid.zs.size() ? j + 1 : j;
  const float dx = (grid.at(i1, j) - grid.at(i0, j)) / std::max(grid.xs[i1] - grid.xs[i0], 1e-3f);
  const float dz = (grid.at(i, j1) - grid.at(i, j0)) / std::max(grid.zs[j1] - grid.zs[j0], 1e-3f);
  return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

// A grid's cell as two triangles facing up.
void addCell(MeshData& mesh, uint32_t corner, uint32_t stride) {
  // Going along z first and then x turns the corners anticlockwise as seen from above.
  mesh.quad(corner, corner + stride, corner + stride + 1, corner + 1);
}

// The texture coordinates the ground's detail texture is laid with.
glm::vec2 groundUv(const glm::vec2& point) {
  return point * (1.0f / 5.0f);
}

// ---------------------------------------------------------------- trees

ModelLibrary& treeModels() {
  static ModelLibrary library;
  return library;
}

// Which tree grows at a spot, for the country.
void chooseSpecies(TreeSpot& tree, Theme theme, float roll, float height) {
  switch (theme) {
    case Theme::Desert:
      tree.model = roll < 0.75f ? "tree" : "rock";
      tree.variant = roll < 0.75f ? 4 : 1;
      return;
    case Theme::Snow:
      tree.model = "pine";
      tree.variant = roll < 0.8f ? 1 : 0;
      return;
    case Theme::Autumn:
      tree.model = roll < 0.7f ? "tree" : "pine";
      tree.variant = roll < 0.45f ? 2 : (roll < 0.6f ? 3 : (roll < 0.7f ? 0 : 0));
      return;
    default:
      // Firs up in the hills, broadleaves and birches lower down.
      if (roll < 0.35f || height > 40.0f) {
        // Above 40 every tree here is a pine, whatever the roll; the height is counted from the
        // terrain height.
        tree.model = "pine";
        tree.variant = height > 90.0f ? 1 : 0;
      } else {
        tree.model = "tree";
        tree.variant = roll < 0.8f ? 0 : 1;
      }
      return;
  }
}

// Which bush grows at a spot: flowering ones in meadows, rust in autumn,
// dry scrub and stones in the desert, rocks in the snow.
void chooseBush(TreeSpot& tree, Theme theme, float roll) {
  // Splits the roll into 64 narrow bands whose parity picks between two variants without another
  // draw: 0.10 gives band 6 and variant 9, 0.11 gives band 7 and variant 1.
  const int pick = static_cast<int>(roll * 64.0f);
  switch (theme) {
    case Theme::Desert:
      tree.model = roll < 0.5f ? "bush" : "rock";
      tree.variant = roll < 0.5f ? 3 : 1;
      return;
    case Theme::Snow:
      tree.model = "rock";
      tree.variant = 0;
      return;
    case Theme::Autumn:
      tree.model = "bush";
      tree.variant = roll < 0.6f ? 2 : 0;
      return;
    default:
      tree.model = "bush";
      tree.variant = roll < 0.3f ? (pick % 2 ? 1 : 9) : (roll < 0.65f ? 0 : 4);
      return;
  }
}

}  // namespace

// ---------------------------------------------------------------- footprint

glm::vec2 SceneFootprint::center() const {
  if (prepared_) return center_;
  if (spots.empty()) return glm::vec2(0.0f);
  glm::vec2 low = spots.front().position;
  glm::vec2 high = low;
  for (const Spot& spot : spots) {
    low = glm::min(low, spot.position - spot.radius);
    high = glm::max(high, spot.position + spot.radius);
  }
  // The middle of the box round the spots, radii included, and not the average of their positions.
  return (low + high) * 0.5f;
}

float SceneFootprint::radius() const {
  if (prepared_) return radius_;
  const glm::vec2 middle = center();
  // Never under 20, so an empty or tiny scene still has a circle to lay ground and trees around.
  float reach = 20.0f;
  for (const Spot& spot : spots) {
    reach = std::max(reach, glm::length(spot.position - middle) + spot.radius);
  }
  return reach;
}

// Counts every spot, even those that don't flatten, and doesn't use the grid. Just touching is
// free: a spot of radius 3 with a clearance of 4 refuses a point at 6.9 and takes one at 7.
bool SceneFootprint::isFree(const glm::vec2& point, float clearance) const {
  return std::none_of(spots.begin(), spots.end(), [&](const Spot& spot) {
    return glm::length(point - spot.position) < spot.radius + clearance;
  });
}

float SceneFootprint::clearanceBySpots(const glm::vec2& point) const {
  float nearest = kOpenGround;
  for (const Spot& spot : spots) {
    if (spot.flattens) {
      nearest = std::min(nearest, glm::length(point - spot.position) - spot.radius);
    }
  }
  return nearest;
}

float SceneFootprint::clearanceAt(const glm::vec2& point) const {
  if (!prepared_) return clearanceBySpots(point);
  const glm::vec2 cell = (point - gridOrigin_) / gridCell_;
  const glm::vec2 corner = glm::floor(cell);
  const int x = static_cast<int>(corner.x);
  const int y = static_cast<int>(corner.y);
  // Past the grid the nearest flattening spot is at least kOpenGround away, as prepare() leaves
  // that margin all round. A grid of size 0 ends here for every point.
  if (x < 0 || y < 0 || x + 1 >= gridSize_.x || y + 1 >= gridSize_.y) return kOpenGround;
  const glm::vec2 f = cell - corner;
  const auto value = [&](int i, int j) { return grid_[static_cast<size_t>(j * gridSize_.x + i)]; };
  // Blends the four samples round the point, so the clearance is only close to the exact distance
  // but has no jumps between cells.
  const float bottom = value(x, y) + (value(x + 1, y) - value(x, y)) * f.x;
  const float top = value(x, y + 1) + (value(x + 1, y + 1) - value(x, y + 1)) * f.x;
  return bottom + (top - bottom) * f.y;
}

void SceneFootprint::prepare() {
  center_ = center();
  radius_ = radius();
  prepared_ = false;
  grid_.clear();
  // The corners start crossed and stay so if no spot flattens, which the test after the loop takes
  // as nothing to sample.
  glm::vec2 low{1e9f};
  glm::vec2 high{-1e9f};
  for (const Spot& spot : spots) {
    if (!spot.flattens) continue;
    low = glm::min(low, spot.position - spot.radius);
    high = glm::max(high, spot.position + spot.radius);
  }
  if (low.x > high.x) {
    gridSize_ = glm::ivec2(0);
    prepared_ = true;
    return;
  }
  // Cells widen with the scene to hold the grid to about 405 samples a side: a diagonal of 3000
  // gives cells of 10, one of 600 gives 5.
  gridCell_ = std::max(5.0f, glm::length(high - low) / 300.0f);
  gridOrigin_ = low - kOpenGround;
  gridSize_ = glm::ivec2(glm::ceil((high - low + 2.0f * kOpenGround) / gridCell_)) + 1;
  grid_.assign(static_cast<size_t>(gridSize_.x) * static_cast<size_t>(gridSize_.y), kOpenGround);
  for (const Spot& spot : spots) {
    if (!spot.flattens) continue;
    const float reach = spot.radius + kOpenGround;
    // Only samples within kOpenGround of the spot's edge need a visit; further ones couldn't get
    // below the value they start with.
    const glm::ivec2 from =
        glm::max(glm::ivec2(glm::floor((spot.position - reach - gridOrigin_) / gridCell_)), 0);
    const glm::ivec2 to = glm::min(
        glm::ivec2(glm::ceil((spot.position + reach - gridOrigin_) / gridCell_)), gridSize_ - 1);
    for (int j = from.y; j <= to.y; ++j) {
      for (int i = from.x; i <= to.x; ++i) {
        const glm::vec2 p = gridOrigin_ + glm::vec2(i, j) * gridCell_;
        float& cell = grid_[static_cast<size_t>(j * gridSize_.x + i)];
        cell = std::min(cell, glm::length(p - spot.position) - spot.radius);
      }
    }
  }
  prepared_ = true;
}

// ---------------------------------------------------------------- landscape

Landscape Landscape::parse(std::string_view tag) {
  Landscape land;
  constexpr std::string_view kPrefix = "Landscape:";
  if (!tag.starts_with(kPrefix)) return land;
  tag.remove_prefix(kPrefix.size());
  while (!tag.empty()) {
    const size_t end = tag.find_first_of(" ,");
    // For the last word end is npos, and substr takes all that is left. "river, dunes" gives
    // river, an empty word and dunes; empty and unknown words match nothing.
    const std::string_view word = tag.substr(0, end);
    land.mountains |= word == "mountains";
    land.river |= word == "river";
    land.dunes |= word == "dunes";
    land.highlands |= word == "highlands";
    if (end == std::string_view::npos) break;
    tag.remove_prefix(end + 1);
  }
  return land;
}

Theme themeOf(const EnvironmentLook& look) {
  const glm::vec3& ground = look.terrainColor;
  // The first match wins, so the order matters: sandy ground under a dark sky is Desert, not
  // Night, and rusty ground under one is Night, not Autumn.
  if (ground.r > 0.8f && ground.b > 0.8f) return Theme::Snow;
  if (ground.r > 0.7f && ground.b < 0.5f) return Theme::Desert;
  if (look.skyTopColor.r + look.skyTopColor.g + look.skyTopColor.b < 0.4f) return Theme::Night;
  if (ground.r > 0.5f && ground.g < 0.5f) return Theme::Autumn;
  return Theme::Meadow;
}

// ---------------------------------------------------------------- noise

float valueNoise(const glm::vec2& point, int seed) {
  // Floor, unlike truncation, keeps f in 0..1 for negative points as well.
  const glm::vec2 cell = glm::floor(point);
  const glm::vec2 f = point - cell;
  const int x = static_cast<int>(cell.x);
  const int y = static_cast<int>(cell.y);
  const float a = unitHash(x, y, seed);
  const float b = unitHash(x + 1, y, seed);
  const float c = unitHash(x, y + 1, seed);
  const float d = unitHash(x + 1, y + 1, seed);
  const float u = f.x * f.x * (3.0f - 2.0f * f.x);
  const float v = f.y * f.y * (3.0f - 2.0f * f.y);
  // The blend gives exactly a at the cell's first corner and d at the opposite one. Neighbouring
  // cells share corner values, so they join. The result is then stretched from 0..1 to -1..1.
  return (a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v) * 2.0f - 1.0f;
}

float fractalNoise(const glm::vec2& point, int seed, int octaves) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float frequency = 1.0f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed, and a frequency step a little off 2, so that their lattices
    // don't line up.
    sum += amplitude * valueNoise(point * frequency, seed + i * 101);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.03f;
  }
  // Dividing by the weights used keeps the result in -1..1 for any number of octaves: three weigh
  // 0.875 together. No octaves give 0.
  return total > 0.0f ? sum / total : 0.0f;
}

// ---------------------------------------------------------------- ground

float terrainHeightAt(const EnvironmentLook& look, const Landscape& land,
                      const SceneFootprint& footprint, const glm::vec2& point) {
  if (!look.hills) return look.terrainHeight;
  // Evaluates the shape at the very point, while the drawn ground is straight between grid points,
  // so the two can differ inside a cell.
  return look.terrainHeight + reliefAt(look, land, footprint, point);
}

float terrainHeightAt(const EnvironmentLook& look, const SceneFootprint& footprint,
                      const glm::vec2& point) {
  return terrainHeightAt(look, Landscape{}, footprint, point);
}

MeshData buildTerrain(const EnvironmentLook& look, const Landscape& land,
                      const SceneFootprint& footprint) {
  MeshData mesh;
  const GroundGrid grid = groundGridFor(look, land, footprint);
  const Palette palette = paletteFor(look);
  mesh.vertices.reserve(grid.heights.size());
  for (size_t j = 0; j < grid.zs.size(); ++j) {
    for (size_t i = 0; i < grid.xs.size(); ++i) {
      const glm::vec2 flat{grid.xs[i], grid.zs[j]};
      const float height = grid.at(i, j);
      const glm::vec3 normal = gridNormal(grid, i, j);
      mesh.vertices.push_back({{flat.x, look.terrainHeight + height, flat.y},
                               normal,
                               groundColor(look, land, palette, footprint, flat, height, normal),
                               groundUv(flat)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(grid.xs.size());
  for (uint32_t j = 0; j + 1 < grid.zs.size(); ++j) {
    for (uint32_t i = 0; i + 1 < stride; ++i) addCell(mesh, j * stride + i, stride);
  }
  return mesh;
}

MeshData buildTerrain(const EnvironmentLook& look, const SceneFootprint& footprint) {
  return buildTerrain(look, Landscape{}, footprint);
}

MeshData buildWater(const EnvironmentLook& look, const Landscape& land,
                    const SceneFootprint& footprint) {
  MeshData mesh;
  // Level ground has no bed to fill, so the river needs hills too.
  if (!land.river || !look.hills) return mesh;
  const GroundGrid grid = groundGridFor(look, land, footprint);
  const Palette palette = paletteFor(look);
  const float level = -kWaterBelowGround;
  for (size_t j = 0; j + 1 < grid.zs.size(); ++j) {
    for (size_t i = 0; i + 1 < grid.xs.size(); ++i) {
      const float lowest =
          std::min({grid.at(i, j), grid.at(i + 1, j), grid.at(i, j + 1), grid.at(i + 1, j + 1)});
      // One corner under the water is enough to cover the whole cell; where the ground rises above
      // the level it hides the sheet. Only the river's bed goes below the terrain height, so
      // rolling land stays dry.
      if (lowest >= level) continue;
      const uint32_t first = mesh.nextIndex();
      for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const glm::vec2 flat{grid.xs[i + static_cast<size_t>(di)],
                             grid.zs[j + static_cast<size_t>(dj)]};
        const float ripple = valueNoise(flat * 0.15f, look.scenerySeed + 19);
        mesh.vertices.push_back({{flat.x, look.terrainHeight + level, flat.y},
                                 {0.0f, 1.0f, 0.0f},
                                 palette.water * (1.0f + 0.12f * ripple),
                                 glm::vec2(0.0f)});
      }
      // The corners were pushed along x first, so the order 0, 2, 3, 1 is needed to face up as in
      // addCell.
      mesh.quad(first, first + 2, first + 3, first + 1);
    }
  }
  return mesh;
}

// ---------------------------------------------------------------- trees

void addTree(MeshData& mesh, const TreeSpot& tree, int detail) {
  const Model* model = treeModels().find({tree.model, tree.variant, true});
  if (!model) return;
  // The model is scaled and turned about its own origin before it is moved to the foot; turning it
  // after the move would swing it round the world's origin.
  const glm::mat4 placed =
      glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), tree.foot), tree.turn, {0, 1, 0}),
                 glm::vec3(tree.size));
  const MeshData& made = detail <= 0 ? model->fine : (detail == 1 ? model->coarse : model->distant);
  mesh.append(made, placed, glm::vec3(0.88f + 0.24f * tree.hue));
}

std::vector<TreeSpot> plantTrees(const EnvironmentLook& look, const Landscape& land,
                                 const SceneFootprint& footprint) {
  std::vector<TreeSpot> trees;
  Scatter scatter(look.scenerySeed);
  const glm::vec2 middle = footprint.center();
  const float radius = footprint.radius();
  const Theme theme = themeOf(look);
  // Most trees and every bush near the course, where they are seen; the
  // rest out towards the hills.
  struct Planting {
    int count;
    float inner;
    float outer;
    bool bushes;
    // Trees stand together in groves this wide round a few middles.
    float grove = 0.0f;
  };
  const Planting plantings[] = {{look.trees * 3, 0.0f, radius + 40.0f, false, 30.0f},
                                {look.trees, radius * 0.5f, radius + 160.0f, false},
                                {look.trees * 3 / 2, 0.0f, radius + 30.0f, true, 40.0f}};
  for (const Planting& planting : plantings) {
    int planted = 0;
    glm::vec2 groveMiddle = middle;
    // Eight tries for each plant wanted, so a crowded scene ends with fewer plants instead of
    // looping for ever.
    for (int attempt = 0; attempt < planting.count * 8 && planted < planting.count; ++attempt) {
      glm::vec2 spot;
      // Every twelfth try, starting with the first, roams free and sets a new grove middle, even
      // if nothing can grow there. The eleven after it gather round.
      if (planting.grove > 0.0f && attempt % 12 != 0) {
        const float angle = scatter.between(0.0f, 6.2832f);
        // The square root spreads plants evenly over the disc; without it they would crowd in the
        // middle. In a grove of 30, a draw of 0.25 lands 15 out.
        spot = groveMiddle + std::sqrt(scatter.next()) * planting.grove *
                                 glm::vec2(std::cos(angle), std::sin(angle));
      } else {
        const float angle = scatter.between(0.0f, 6.2832f);
        const float reach =
            std::sqrt(scatter.next()) * (planting.outer - planting.inner) + planting.inner;
        spot = middle + reach * glm::vec2(std::cos(angle), std::sin(angle));
        groveMiddle = spot;
      }
      const float size =
          planting.bushes ? scatter.between(0.6f, 1.2f) : scatter.between(0.8f, 1.5f);
      const float roll = scatter.next();
      // Room grows with size: a tree of 1.5 keeps 6 clear, a bush of 1.2 keeps 3. Plants aren't
      // added to the footprint, so they may stand close to each other.
      if (!footprint.isFree(spot, (planting.bushes ? 2.5f : 4.0f) * size)) continue;
      // Keeps 14.4 from the river's middle, past the 12.8 where its bed ends.
      if (land.river && riverDistance(look, footprint, spot) < kRiverHalfWidth * 1.8f) continue;
      TreeSpot tree;
      const float ground = terrainHeightAt(look, land, footprint, spot);
      // Nothing grows on the bare peaks.
      if (ground - look.terrainHeight > 110.0f) continue;
      // Sunk by 0.1 so that the foot leaves less of a gap on sloping ground.
      tree.foot = {spot.x, ground - 0.1f, spot.y};
      tree.size = size;
      tree.hue = scatter.next();
      tree.turn = scatter.between(0.0f, 6.28f);
      if (planting.bushes) {
        chooseBush(tree, theme, roll);
      } else {
        chooseSpecies(tree, theme, roll, ground - look.terrainHeight);
      }
      trees.push_back(tree);
      ++planted;
    }
  }
  return trees;
}

std::vector<TreeSpot> plantTrees(const EnvironmentLook& look, const SceneFootprint& footprint) {
  return plantTrees(look, Landscape{}, footprint);
}

MeshData buildTrees(const EnvironmentLook& look, const SceneFootprint& footprint) {
  MeshData mesh;
  // Uses the plain Landscape, so these trees fit only ground built without mountains, river, dunes
  // or highlands.
  for (const TreeSpot& tree : plantTrees(look, footprint)) addTree(mesh, tree, 0);
  return mesh;
}

}  // namespace cc
