// The window's own models (coaster cars, scenery, workshop fittings), the
// tags that ask for them, and the land the ground is shaped into.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/window/render/GroundDetail.h"
#include "app/window/render/Models.h"
#include "app/window/render/Scenery.h"

namespace cc {
namespace {

// Checks meshes, tags, terrain and the ground's grain by calling their functions directly and
// measuring what comes back, with no window opened. The model tests fetch meshes from a
// ModelLibrary and judge them by triangle count, winding, bounds and vertex positions. The
// terrain, water and tree tests share one straight course as their footprint and change the look
// or the land around it. The mesh helpers take any MeshData, so the river's water goes through the
// same winding check as the models. The grain tests work on plain byte arrays, one byte to a
// pixel.
size_t triangles(const MeshData& mesh) {
  return mesh.indices.size() / 3;
}

// Counts triangles whose corner order disagrees with their normals. The corners (0,0,0), (1,0,0),
// (0,1,0) give a face vector of (0,0,1), so their normals must add up to something pointing along
// +z; with the last two swapped the vector is (0,0,-1) and the triangle counts as wrong. An empty
// mesh gives 0, so a model with nothing glowing passes.
size_t wronglyWound(const MeshData& mesh) {
  size_t wrong = 0;
  // Adding to i, rather than subtracting from the unsigned size, keeps an empty index list from
  // wrapping round to a huge limit.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with next to no area has no usable direction, so it is left out rather than
    // counted as wrong.
    if (glm::length(face) < 1e-9f) continue;
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
  }
  return wrong;
}

struct Named {
  const char* name;
  int variant;
};

// Each pair is asked for separately, because a variant can have a mesh of its own. A new model or
// variant is only covered by the winding and cost checks once it is listed here.
const Named kEveryModel[] = {
    {"coaster", 1},  {"coaster", 2},   {"coaster", 3}, {"coaster", 4}, {"coaster", 5},
    {"coaster", 6},  {"workscar", 0},  {"parkcar", 0}, {"house", 0},   {"house", 2},
    {"house", 5},    {"tree", 0},      {"tree", 1},    {"tree", 2},    {"tree", 4},
    {"pine", 0},     {"pine", 1},      {"rock", 0},    {"rock", 1},    {"tower", 0},
    {"tent", 1},     {"lamp", 0},      {"bush", 1},    {"flag", 2},    {"workbench", 0},
    {"toolwall", 0}, {"shelves", 0},   {"tyres", 0},   {"drums", 0},   {"hanginglamp", 0},
    {"truss", 0},    {"hallwindow", 0}};

TEST(Models, EveryModelWindsOutwardsAndCostsLessFromAfar) {
  ModelLibrary library;
  for (const Named& wanted : kEveryModel) {
    const std::string what = std::string(wanted.name) + ":" + std::to_string(wanted.variant);
    const Model* model = library.find({wanted.name, wanted.variant, false});
    ASSERT_NE(model, nullptr) << what;
    EXPECT_GT(triangles(model->fine), 0u) << what;
    // Equal counts pass too, so a model may use the same mesh near and far.
    EXPECT_LE(triangles(model->coarse), triangles(model->fine)) << what;
    EXPECT_EQ(wronglyWound(model->fine), 0u) << what;
    EXPECT_EQ(wronglyWound(model->coarse), 0u) << what;
    EXPECT_EQ(wronglyWound(model->glowing), 0u) << what;
    // Low must be under high on all three axes, so a model that is flat along one of them fails.
    EXPECT_TRUE(glm::all(glm::lessThan(model->low, model->high))) << what;
  }
  // The second request shows that a failed lookup leaves nothing behind that a later one would
  // return as a model.
  EXPECT_EQ(library.find({"unicorn", 0, false}), nullptr);
  EXPECT_EQ(library.find({"unicorn", 0, false}), nullptr) << "asked twice";
}

TEST(Models, TagsNameAModelAndWhetherItEverMoves) {
  struct Case {
    const char* tag;
    bool parses;
    const char* name;
    int variant;
    bool still;
  };
  // The prefix decides still: Scenery stays put, Model may move. A tag without a variant gets 0,
  // but a colon with no number after it is refused. So is 99999999999, which is too big for a
  // 32-bit int, and -2147483648, which would fit but is negative.
  const Case cases[] = {
      {"Model:coaster:3", true, "coaster", 3, false},
      {"Model:workscar", true, "workscar", 0, false},
      {"Scenery:house:12", true, "house", 12, true},
      {"Scenery:tree:", false, "", 0, false},
      {"Scenery:tree:x", false, "", 0, false},
      {"Scenery:house:-2147483648", false, "", 0, false},
      {"Model:coaster:99999999999", false, "", 0, false},
      {"Model:", false, "", 0, false},
      {"Scenery", false, "", 0, false},
      {"Primitive:box:#ffffff", false, "", 0, false},
      {"Untagged", false, "", 0, false},
  };
  for (const Case& c : cases) {
    const std::optional<ModelTag> tag = parseModelTag(c.tag);
    ASSERT_EQ(tag.has_value(), c.parses) << c.tag;
    // A refused tag has no value to read, so the name and number in its row are only fillers.
    if (!tag) continue;
    EXPECT_EQ(tag->name, c.name) << c.tag;
    EXPECT_EQ(tag->variant, c.variant) << c.tag;
    EXPECT_EQ(tag->still, c.still) << c.tag;
  }
  // The bare word is a still scenery tag although parseModelTag refuses it above; once a model is
  // named, this function answers false.
  EXPECT_TRUE(isStillSceneryTag("Scenery"));
  EXPECT_FALSE(isStillSceneryTag("Scenery:house"));
}

// Where a seated rider's body is in a car: hips at 1.45 m, the torso and
// head above them, in two rows of two.
bool inARidersPlace(const glm::vec3& p) {
  // Each row reaches from 0.2 behind its centre to 0.15 ahead, so the front one covers z from 0.4
  // to 0.75 and the back one from -0.9 to -0.55. Sideways a seat covers 0.17 to 0.53 on either
  // side of the middle. The limits themselves count as outside.
  for (float row : {0.6f, -0.7f}) {
    for (float x : {-0.35f, 0.35f}) {
      if (std::abs(p.x - x) < 0.18f && p.y > 1.45f && p.y < 2.3f && p.z > row - 0.2f &&
          p.z < row + 0.15f) {
        return true;
      }
    }
  }
  return false;
}

constexpr float kCarSpacing = 4.0f;
// In the car's own z. The car in front sits 4.0 further on, so its back face is at 4.0 - 1.8 =
// 2.2, the furthest a nose may reach.
constexpr float kTubBackFace = -1.8f;

TEST(Models, TheSixCarsDifferRunOnTheRailsAndLeaveTheRidersRoom) {
  ModelLibrary library;
  std::set<size_t> shapes;
  for (int number = 1; number <= 6; ++number) {
    const Model* car = library.find({"coaster", number, false});
    ASSERT_NE(car, nullptr);
    // Packs both counts into one number: 1200 fine and 36 glowing triangles become 1200036. Two
    // cars with the same pair of counts fall together in the set and leave it short of six.
    shapes.insert(triangles(car->fine) * 1000 + triangles(car->glowing));
    EXPECT_NEAR(car->low.y, 0.0f, 0.05f) << "wheels on the rail tops, car " << number;
    // Coupled 4 m apart, a car's nose stays clear of the back of the car in
    // front, and what sticks out at the back rides over the nose behind it
    // (or is the coupling, under it).
    EXPECT_LE(car->high.z, kCarSpacing + kTubBackFace) << number;
    for (const MeshData* mesh : {&car->fine, &car->glowing}) {
      for (const MeshVertex& v : mesh->vertices) {
        const glm::vec3& p = v.position;
        ASSERT_FALSE(inARidersPlace(p))
            << "car " << number << " at " << p.x << ", " << p.y << ", " << p.z;
        if (p.z < kTubBackFace) {
          EXPECT_TRUE(p.y < 0.7f || p.y > 1.75f)
              << "car " << number << "'s tail at " << p.y << ", " << p.z;
        }
      }
    }
  }
  EXPECT_EQ(shapes.size(), 6u) << "every car is made differently";
}

TEST(Landscape, ReadsTheWordsOfTheTag) {
  const Landscape land = Landscape::parse("Landscape:mountains river");
  EXPECT_TRUE(land.mountains);
  EXPECT_TRUE(land.river);
  EXPECT_FALSE(land.dunes);
  // A comma parts the words as a space does. The braces fill the flags in the order the struct
  // declares them, so reordering its fields changes what this line expects.
  EXPECT_EQ(Landscape::parse("Landscape:dunes,highlands"), (Landscape{false, false, true, true}));
  EXPECT_EQ(Landscape::parse("mountains"), Landscape{}) << "no prefix, no land";
  EXPECT_EQ(Landscape::parse("Landscape:volcano"), Landscape{});
}

// A course along z with its middle at the origin.
SceneFootprint straightCourse() {
  SceneFootprint footprint;
  // Spots 3 apart with a radius of 4 overlap, so the course is one unbroken strip with no gap for
  // the land to rise through.
  for (float z = -150.0f; z <= 150.0f; z += 3.0f) footprint.add({0.0f, 0.0f, z}, 4.0f);
  footprint.add({300.0f, 0.0f, 0.0f}, 3.0f, false);  // a tree: the ground need not be flat
  // Comes after the last add; the test that adds more spots to a finished footprint calls it again
  // before asking anything.
  footprint.prepare();
  return footprint;
}

TEST(Landscape, MountainsRiseAwayFromTheCourseWhichStaysFlat) {
  const SceneFootprint footprint = straightCourse();
  EnvironmentLook look;
  Landscape land;
  land.mountains = true;
  float highest = 0.0f;
  for (float x = 150.0f; x <= 600.0f; x += 10.0f) {
    for (float z = -300.0f; z <= 300.0f; z += 30.0f) {
      highest = std::max(highest, terrainHeightAt(look, land, footprint, {x, z}));
    }
  }
  EXPECT_GT(highest, look.terrainHeight + 100.0f);
  // The strip's edge is at x = 4, so the ground must stay exactly level for about 14 beyond it.
  for (float x = -18.0f; x <= 18.0f; x += 3.0f) {
    EXPECT_FLOAT_EQ(terrainHeightAt(look, land, footprint, {x, 40.0f}), look.terrainHeight) << x;
  }
  EXPECT_FLOAT_EQ(footprint.clearanceAt({300.0f, 0.0f}), SceneFootprint::kOpenGround)
      << "spots that keep the ground as it is flatten nothing";
  // 20 from the middle of the course less the spot's radius of 4 leaves 16.
  EXPECT_NEAR(footprint.clearanceAt({20.0f, 0.0f}), 16.0f, 0.5f) << "the grid answers as the spots";
  SceneFootprint flung = straightCourse();
  flung.add({std::numeric_limits<float>::infinity(), 0.0f, 0.0f}, 2.0f);
  flung.add({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}, 2.0f);
  flung.prepare();
  // NaN equals nothing, so this fails if either bad position reaches the radius.
  EXPECT_FLOAT_EQ(flung.radius(), footprint.radius()) << "things at no real place are left out";
}

TEST(Landscape, ARiverCarvesABedWithWaterOnlyWhereTheLandHasOne) {
  const SceneFootprint footprint = straightCourse();
  EnvironmentLook look;
  Landscape land;
  EXPECT_TRUE(buildWater(look, land, footprint).empty());
  land.river = true;
  const MeshData water = buildWater(look, land, footprint);
  ASSERT_FALSE(water.empty());
  // One vertex stands for the whole surface, as the water is taken to be level.
  const float surface = water.vertices.front().position.y;
  EXPECT_LT(surface, look.terrainHeight);
  // The bed under the water's middle lies below it.
  size_t under = 0;
  // Looks at every fourth vertex; a single one with ground below the surface is enough to pass.
  for (size_t i = 0; i < water.vertices.size(); i += 4) {
    const glm::vec3 p = water.vertices[i].position;
    if (terrainHeightAt(look, land, footprint, {p.x, p.z}) < surface) ++under;
  }
  EXPECT_GT(under, 0u);
  EXPECT_EQ(wronglyWound(water), 0u);
}

TEST(Landscape, EachCountryGrowsItsOwnTrees) {
  const SceneFootprint footprint = straightCourse();
  struct Case {
    const char* country;
    glm::vec3 ground;
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {"desert", {0.8f, 0.66f, 0.42f}, {"tree:4", "rock:1", "bush:3"}},
      {"snow", {0.9f, 0.92f, 0.95f}, {"pine:0", "pine:1", "rock:0"}},
  };
  for (const Case& c : cases) {
    EnvironmentLook look;
    // The ground colour is the only thing that differs between the cases, so the choice of trees
    // has to come from it.
    look.terrainColor = c.ground;
    look.trees = 40;
    const std::vector<TreeSpot> trees = plantTrees(look, Landscape{}, footprint);
    // Without this, an empty list would skip the loop below and pass.
    ASSERT_FALSE(trees.empty()) << c.country;
    for (const TreeSpot& tree : trees) {
      EXPECT_TRUE(c.allowed.count(std::string(tree.model) + ":" + std::to_string(tree.variant)))
          << c.country << " grows " << tree.model << ":" << tree.variant;
    }
  }
}

TEST(GroundDetail, AveragesToTheColourAndVaries) {
  const int size = 64;
  const std::vector<uint8_t> pixels = groundDetailPixels(size);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size));
  // Starting from 0.0 makes the sum a double, so the division keeps its fraction.
  const double mean = std::accumulate(pixels.begin(), pixels.end(), 0.0) / pixels.size();
  EXPECT_NEAR(mean, 128.0, 10.0);
  const auto [darkest, brightest] = std::minmax_element(pixels.begin(), pixels.end());
  EXPECT_GT(*brightest - *darkest, 60);
}

// The grain's mipmaps are made on the CPU as the software renderer would
// make them (so that the pictures stay what they were): each pixel halfway
// between two halfway points, in 1/256 steps rounded.
TEST(GroundDetail, MipmapsHalveAsTheDriverFiltersDownToOnePixel) {
  struct Case {
    std::vector<uint8_t> square;  // 2 x 2, bottom row first
    uint8_t halved;
  };
  // The order and the rounding both show in 10, 13, 200, 201. Along the rows first, 11.5 becomes
  // 12 and 200.5 becomes 201, then 106.5 becomes 107. Columns first would give 105 and 107, then
  // 106, which is also the plain mean.
  const std::vector<Case> cases{
      {{0, 0, 0, 0}, 0}, {{255, 255, 255, 255}, 255}, {{0, 255, 0, 255}, 128}, {{0, 1, 0, 1}, 1},
      {{1, 0, 1, 0}, 1}, {{10, 13, 200, 201}, 107},   {{255, 0, 0, 255}, 128},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(halved(c.square, 2), std::vector<uint8_t>{c.halved})
        << int(c.square[0]) << " " << int(c.square[1]) << " " << int(c.square[2]) << " "
        << int(c.square[3]);
  }
  std::vector<uint8_t> level = groundDetailPixels(64);
  const double mean = std::accumulate(level.begin(), level.end(), 0.0) / level.size();
  for (int size = 64; size > 1; size /= 2) {
    level = halved(level, size);
    // Worked from left to right this is a quarter of size squared: 32 * 64 / 2 = 1024 for the
    // first level, which is 32 x 32.
    ASSERT_EQ(level.size(), static_cast<size_t>(size / 2 * size / 2));
  }
  // Rounding lifts each level by under a step: six levels, under six.
  EXPECT_NEAR(level.front(), mean, 6.0) << "the last level is the picture's mean";
}

}  // namespace
}  // namespace cc
