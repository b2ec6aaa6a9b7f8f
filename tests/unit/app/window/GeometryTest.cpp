// Meshes made in code: the primitives' faces, the rails along the track
// pieces, the ground and trees around a scene, and the posed passengers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "app/window/render/Figures.h"
#include "app/window/render/FrameSight.h"
#include "app/window/render/MeshData.h"
#include "app/window/render/ModelKit.h"
#include "app/window/render/RailMesh.h"
#include "app/window/render/Scenery.h"
#include "app/window/render/StaticGeometry.h"
#include "app/window/render/TrackRails.h"
#include "app/window/ui/Workers.h"
#include "platform/track/TrackGeometry.h"

namespace cc {
namespace {

// Culling keeps only the faces that turn their outside to the camera: every
// triangle must wind with its outside, which its vertex normals show.
void expectOutwardWinding(const MeshData& mesh, const std::string& what) {
  size_t wrong = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;  // the point of a cone or a pole
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0u) << what;
}

TEST(Primitives, FacesWindOutwardsAndFillTheUnitBox) {
  const std::pair<const char*, MeshData> meshes[] = {{"box", makeBox()},
                                                     {"cylinder", makeCylinder(12)},
                                                     {"cone", makeCone(12)},
                                                     {"sphere", makeSphere(8, 12)},
                                                     {"capsule", makeCapsule(3.0f, 12)},
                                                     {"plane", makePlane()}};
  for (const auto& [name, mesh] : meshes) {
    expectOutwardWinding(mesh, name);
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    for (const MeshVertex& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    EXPECT_NEAR(high.x - low.x, 1.0f, 1e-4f) << name;
    EXPECT_NEAR(high.z - low.z, 1.0f, 1e-4f) << name;
    EXPECT_NEAR(high.y - low.y, std::string(name) == "plane" ? 0.0f : 1.0f, 1e-4f) << name;
  }
}

TEST(Primitives, TubesWindOutwardsAlongTheirLine) {
  MeshData round;
  addTube(round, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}}}, 0.3f, 10,
          glm::vec3(1.0f));
  expectOutwardWinding(round, "round tube");
  MeshData beam;
  addTube(beam, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}}}, 0.3f, 4,
          glm::vec3(1.0f));
  expectOutwardWinding(beam, "square beam");
}

// The solids models are built from are convex: every face turns its
// outside, its winding and its normal alike, away from the solid's middle.
// One turned inwards is lit from within and shows its far side through the
// near one, in the shadow of the faces it should have shown.
TEST(Primitives, ModelKitSolidsFaceAwayFromTheirMiddle) {
  const glm::vec3 middle{1.0f, 2.0f, 3.0f};
  const glm::vec3 flat{1.6f, 0.2f, 0.5f};
  const glm::vec3 white{1.0f};
  using Solid = std::function<void(ModelKit&, const glm::vec3& degrees)>;
  const std::pair<const char*, Solid> solids[] = {
      {"box", [&](ModelKit& kit, const glm::vec3& d) { kit.box(middle, flat, white, d); }},
      {"cylinder",
       [&](ModelKit& kit, const glm::vec3& d) { kit.cylinder(middle, flat, white, d); }},
      {"cone", [&](ModelKit& kit, const glm::vec3& d) { kit.cone(middle, flat, white, d); }},
      {"ball", [&](ModelKit& kit, const glm::vec3& d) { kit.ball(middle, flat, white, d); }},
      {"wedge", [&](ModelKit& kit, const glm::vec3& d) { kit.wedge(middle, flat, white, d); }},
  };
  const glm::vec3 turns[] = {glm::vec3(0.0f), {0.0f, 90.0f, 0.0f}, {-8.0f, 30.0f, 15.0f}};
  for (const auto& [name, add] : solids) {
    for (const glm::vec3& turn : turns) {
      for (bool coarse : {false, true}) {
        MeshData mesh;
        ModelKit kit(mesh, coarse);
        add(kit, turn);
        const std::string what = std::string(name) + (coarse ? " coarse" : " fine") + " turned " +
                                 std::to_string(static_cast<int>(turn.x)) + "/" +
                                 std::to_string(static_cast<int>(turn.y)) + "/" +
                                 std::to_string(static_cast<int>(turn.z));
        expectOutwardWinding(mesh, what);
        size_t inwards = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
          const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
          const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
          const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
          const glm::vec3 face = glm::cross(b - a, c - a);
          if (glm::length(face) < 1e-9f) continue;  // the point of a cone
          if (glm::dot(face, (a + b + c) / 3.0f - middle) <= 0.0f) ++inwards;
        }
        EXPECT_GT(mesh.indices.size(), 0u) << what;
        EXPECT_EQ(inwards, 0u) << what;
      }
    }
  }
}

TrackGeometry pieceOf(const TrackShape& shape, const glm::vec3& at = glm::vec3(0.0f)) {
  return TrackGeometry(shape, TrackStart{at, 0.0f});
}

TEST(Rails, StraightTrackNeedsOnlyItsEndsAndCurvesFollowTheirArc) {
  EXPECT_EQ(sampleRails(pieceOf(TrackShape::straight(40.0f)), 0.5f).size(), 2u);
  const std::vector<RailPoint> curve = sampleRails(pieceOf(TrackShape::curve(20.0f, 90.0f)), 0.5f);
  EXPECT_GT(curve.size(), 8u);
  EXPECT_LT(curve.size(), 63u) << "fewer than the raw samples";
  // Every dropped point still lies on the drawn line, within the tolerance.
  const TrackGeometry arc = pieceOf(TrackShape::curve(20.0f, 90.0f));
  for (float d = 0.0f; d < arc.length(); d += 0.37f) {
    const glm::vec3 on = arc.poseAt(d).position;
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < curve.size(); ++i) {
      const glm::vec3 a = curve[i].position;
      const glm::vec3 ab = curve[i + 1].position - a;
      const float t = std::clamp(glm::dot(on - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::length(a + ab * t - on));
    }
    EXPECT_LT(nearest, 0.02f) << "at " << d;
  }
}

int countNear(const MeshData& mesh, const glm::vec3& color) {
  int count = 0;
  for (const MeshVertex& v : mesh.vertices) {
    if (glm::length(v.color - color) < 1e-4f) ++count;
  }
  return count;
}

TEST(Rails, TiesAreSpacedAlongAndSupportsStandOnlyWhereTheTrackIsHigh) {
  RailLook look;
  look.tieColor = {0.1f, 0.2f, 0.3f};
  look.supportColor = {0.9f, 0.1f, 0.5f};
  const float ground = 0.0f;
  const MeshData low =
      buildRailMesh(sampleRails(pieceOf(TrackShape::straight(33.0f)), 0.5f), look, ground);
  // Each tie is a box of 24 corners.
  EXPECT_EQ(countNear(low, look.tieColor), 30 * 24);
  EXPECT_EQ(countNear(low, look.supportColor), 0) << "track on the ground needs no supports";
  const MeshData high = buildRailMesh(
      sampleRails(pieceOf(TrackShape::straight(33.0f), {0.0f, 6.0f, 0.0f}), 0.5f), look, ground);
  EXPECT_GT(countNear(high, look.supportColor), 0);
  look.supports = false;
  const MeshData bare = buildRailMesh(
      sampleRails(pieceOf(TrackShape::straight(33.0f), {0.0f, 6.0f, 0.0f}), 0.5f), look, ground);
  EXPECT_EQ(countNear(bare, look.supportColor), 0);
}

// A stretch of straight track up on stilts, long enough for ties and supports.
std::vector<RailPoint> highStraight() {
  return sampleRails(pieceOf(TrackShape::straight(60.0f), {0.0f, 6.0f, 0.0f}), 0.5f);
}

TEST(Rails, EveryLevelOfDetailWindsOutwardsAndCostsLessThanTheNearerOne) {
  const RailLook look;
  const std::vector<RailPoint> curve = sampleRails(pieceOf(TrackShape::curve(25.0f, 90.0f)), 0.5f);
  size_t nearer = SIZE_MAX;
  for (RailDetail detail :
       {RailDetail::Near, RailDetail::Middle, RailDetail::Far, RailDetail::Distant}) {
    const MeshData mesh = buildRailMesh(curve, look, -6.0f, detail);
    const std::string name = "detail " + std::to_string(static_cast<int>(detail));
    expectOutwardWinding(mesh, name);
    EXPECT_LT(mesh.indices.size(), nearer) << name;
    nearer = mesh.indices.size();
  }
}

TEST(Rails, StretchesBuiltOneByOneMakeTheWholeTrack) {
  RailLook look;
  look.tieColor = {0.1f, 0.2f, 0.3f};
  look.supportColor = {0.9f, 0.1f, 0.5f};
  const std::vector<RailPoint> line = highStraight();
  for (RailDetail detail : {RailDetail::Near, RailDetail::Middle}) {
    const MeshData whole = buildRailMesh(line, look, 0.0f, detail);
    MeshData stretches;
    for (float from = 0.0f; from < 60.0f; from += 13.0f) {
      stretches.append(buildRailMesh(line, look, 0.0f, detail, from, from + 13.0f), glm::mat4(1.0f),
                       glm::vec3(1.0f));
    }
    // Every tie and every support once: none lost or doubled at the cuts.
    EXPECT_EQ(countNear(stretches, look.tieColor), countNear(whole, look.tieColor));
    EXPECT_EQ(countNear(stretches, look.supportColor), countNear(whole, look.supportColor));
  }
  EXPECT_TRUE(buildRailMesh(line, look, 0.0f, RailDetail::Near, 70.0f, 80.0f).empty())
      << "past the end of the line";
}

TEST(Rails, InTheDistanceTheTiesAreOneBed) {
  RailLook look;
  look.tieColor = {0.1f, 0.2f, 0.3f};
  const std::vector<RailPoint> line = highStraight();
  const MeshData far = buildRailMesh(line, look, 0.0f, RailDetail::Far);
  const MeshData distant = buildRailMesh(line, look, 0.0f, RailDetail::Distant);
  // Open ties: top and long sides, four corners each; the bed: two corners
  // at each end of a straight line.
  EXPECT_EQ(countNear(far, look.tieColor), 55 * 12);
  EXPECT_EQ(countNear(distant, look.tieColor), 4);
}

// Every vertex's position and colour, in order.
std::vector<glm::vec3> cornersOfAll(const MeshData& mesh) {
  std::vector<glm::vec3> all;
  for (const MeshVertex& v : mesh.vertices) {
    all.push_back(v.position);
    all.push_back(v.color);
  }
  return all;
}

// A level's first frame makes its rails stretch by stretch on the workers:
// whoever makes which stretch, the buffer comes out as made one after the
// other, part for part and vertex for vertex.
TEST(Rails, MadeOnWorkersTheyComeOutAsMadeInOrder) {
  RailLook painted;
  painted.railColor = {0.2f, 0.6f, 0.9f};
  painted.supports = false;
  const std::vector<RailPoint> curve = sampleRails(pieceOf(TrackShape::curve(25.0f, 90.0f)), 0.5f);
  const std::vector<TrackRails::Plan> plans{
      {},
      {{{highStraight(), RailLook{}, 0.0f}}},
      {{{highStraight(), RailLook{}, 0.0f}, {curve, painted, -6.0f}, {curve, RailLook{}, 2.0f}}},
  };
  Workers workers(4);
  for (size_t p = 0; p < plans.size(); ++p) {
    const StaticGeometry::Packed alone = TrackRails::make(plans[p], nullptr);
    const StaticGeometry::Packed shared = TrackRails::make(plans[p], &workers);
    ASSERT_EQ(shared.parts.size(), alone.parts.size()) << "plan " << p;
    for (size_t i = 0; i < alone.parts.size(); ++i) {
      for (int level = 0; level < StaticGeometry::kDetails; ++level) {
        EXPECT_EQ(shared.parts[i].details[level].first, alone.parts[i].details[level].first);
        EXPECT_EQ(shared.parts[i].details[level].count, alone.parts[i].details[level].count);
      }
    }
    EXPECT_EQ(shared.mesh.indices, alone.mesh.indices) << "plan " << p;
    EXPECT_EQ(cornersOfAll(shared.mesh), cornersOfAll(alone.mesh)) << "plan " << p;
  }
  EXPECT_TRUE(TrackRails::make(plans[0], &workers).parts.empty());
  EXPECT_GT(TrackRails::make(plans[2], nullptr).parts.size(), 6u) << "cut into stretches";
}

// The positions of a mesh's triangles, corner by corner.
std::vector<glm::vec3> cornersOf(const MeshData& mesh, gl::IndexRange range) {
  std::vector<glm::vec3> corners;
  for (uint32_t i = range.first; i < range.first + range.count; ++i) {
    corners.push_back(mesh.vertices[mesh.indices[i]].position);
  }
  return corners;
}

std::vector<glm::vec3> cornersOf(const MeshData& mesh) {
  return cornersOf(mesh, {0, static_cast<uint32_t>(mesh.indices.size())});
}

TEST(StaticGeometry, PacksEachLevelOfDetailTogetherAndSharesWhatLevelsShare) {
  const MeshData fine = makeSphere(6, 8);
  const MeshData coarse = makeBox();
  MeshData elsewhere = makeBox();
  for (MeshVertex& v : elsewhere.vertices) v.position += glm::vec3(10.0f, 0.0f, 0.0f);
  StaticGeometry geometry;
  geometry.addPart({fine, coarse}, {0, 1, 1, -1});
  geometry.addPart({elsewhere}, {0, 0, 0, 0}, false);
  geometry.addPart({MeshData{}}, {0, 0, -1, -1});
  const MeshData packed = geometry.pack();
  const std::vector<StaticGeometry::Part>& parts = geometry.parts();
  ASSERT_EQ(parts.size(), 2u) << "a part with nothing to draw is left out";
  EXPECT_EQ(cornersOf(packed, parts[0].details[0]), cornersOf(fine));
  EXPECT_EQ(cornersOf(packed, parts[0].details[1]), cornersOf(coarse));
  EXPECT_EQ(parts[0].details[2].first, parts[0].details[1].first) << "shared, not copied";
  EXPECT_EQ(parts[0].details[3].count, 0u) << "nothing in the distance";
  EXPECT_EQ(cornersOf(packed, parts[1].details[3]), cornersOf(elsewhere));
  // Near, the two parts lie side by side: seen together they are one run.
  EXPECT_EQ(parts[0].details[0].first + parts[0].details[0].count, parts[1].details[0].first);
  EXPECT_TRUE(parts[0].castsShadow);
  EXPECT_FALSE(parts[1].castsShadow);
  EXPECT_NEAR(parts[1].center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(parts[1].radius, std::sqrt(3.0f) * 0.5f, 1e-5f);
}

TEST(StaticGeometry, CellsKeepEveryTriangleOfTheMeshInItsOwnCell) {
  EnvironmentLook look;
  SceneFootprint footprint;
  footprint.add({0.0f, 0.0f, 0.0f}, 50.0f);
  const MeshData ground = buildTerrain(look, footprint);
  constexpr float kCell = 100.0f;
  const std::vector<MeshData> cells = cutIntoCells(ground, kCell);
  ASSERT_GT(cells.size(), 4u);
  size_t triangles = 0;
  for (const MeshData& cell : cells) {
    triangles += cell.indices.size() / 3;
    // All of a cell's triangles have their middles in one cell of the grid.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (size_t i = 0; i + 2 < cell.indices.size(); i += 3) {
      const glm::vec3 middle =
          (cell.vertices[cell.indices[i]].position + cell.vertices[cell.indices[i + 1]].position +
           cell.vertices[cell.indices[i + 2]].position) /
          3.0f;
      low = glm::min(low, glm::floor(glm::vec2(middle.x, middle.z) / kCell));
      high = glm::max(high, glm::floor(glm::vec2(middle.x, middle.z) / kCell));
    }
    EXPECT_EQ(low, high);
  }
  EXPECT_EQ(triangles, ground.indices.size() / 3);
}

// The circle round a footprint is worked out once, and again when spots are
// added after it was asked for.
TEST(Scenery, FootprintCircleFollowsTheSpotsAdded) {
  SceneFootprint footprint;
  EXPECT_EQ(footprint.center(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(footprint.radius(), 20.0f) << "a small circle round the origin when empty";
  footprint.add({10.0f, 0.0f, 0.0f}, 2.0f);
  EXPECT_EQ(footprint.center(), glm::vec2(10.0f, 0.0f));
  footprint.add({-30.0f, 5.0f, 40.0f}, 4.0f);
  // The middle of the box round both spots' circles, and far enough out to
  // hold the first one.
  EXPECT_EQ(footprint.center(), glm::vec2(-11.0f, 21.0f));
  EXPECT_NEAR(footprint.radius(), std::sqrt(21.0f * 21.0f + 21.0f * 21.0f) + 2.0f, 1e-4f);
}

TEST(Scenery, GroundIsFlatUnderTheSceneAndTreesKeepClear) {
  EnvironmentLook look;
  look.trees = 200;
  SceneFootprint footprint;
  for (float z = -60.0f; z <= 60.0f; z += 4.0f) footprint.add({0.0f, 0.0f, z}, 5.0f);
  EXPECT_FALSE(footprint.isFree({0.0f, 10.0f}, 1.0f));
  EXPECT_TRUE(footprint.isFree({30.0f, 10.0f}, 1.0f));
  for (float x = -20.0f; x <= 20.0f; x += 5.0f) {
    EXPECT_FLOAT_EQ(terrainHeightAt(look, footprint, {x, 0.0f}), look.terrainHeight);
  }
  EXPECT_GT(terrainHeightAt(look, footprint, {500.0f, 0.0f}), look.terrainHeight + 1.0f)
      << "hills towards the horizon";
  look.hills = false;
  EXPECT_FLOAT_EQ(terrainHeightAt(look, footprint, {500.0f, 0.0f}), look.terrainHeight);
  look.hills = true;
  const MeshData trees = buildTrees(look, footprint);
  ASSERT_FALSE(trees.empty());
  for (const MeshVertex& v : trees.vertices) {
    ASSERT_TRUE(footprint.isFree({v.position.x, v.position.z}, 0.0f))
        << v.position.x << ", " << v.position.z;
  }
  EXPECT_EQ(buildTrees(look, footprint).vertices.size(), trees.vertices.size()) << "the same seed";
}

float highestPoint(const std::vector<FigurePart>& parts) {
  float top = -1e9f;
  for (const FigurePart& part : parts) top = std::max(top, part.transform[3].y);
  return top;
}

TEST(Figures, EveryStateHasABodyAndTheyDiffer) {
  const char* states[] = {"walking", "enter", "idle", "idle2", "idle3", "excited1", "excited2"};
  std::vector<std::vector<FigurePart>> poses;
  for (const char* state : states) {
    FigurePose pose;
    pose.state = state;
    pose.clock = 0.3f;
    poses.push_back(poseFigure(pose));
    EXPECT_GE(poses.back().size(), 10u) << state;
  }
  for (size_t i = 0; i < poses.size(); ++i) {
    for (size_t j = i + 1; j < poses.size(); ++j) {
      bool same = true;
      for (size_t k = 0; k < poses[i].size(); ++k) {
        same = same && poses[i][k].transform == poses[j][k].transform;
      }
      EXPECT_FALSE(same) << states[i] << " looks like " << states[j];
    }
  }
}

TEST(Figures, FallingTakesAMomentAndEndsLyingDown) {
  FigurePose pose;
  pose.state = "die";
  const float standing = highestPoint(poseFigure(pose));
  pose.stateSeconds = 0.35f;
  const float falling = highestPoint(poseFigure(pose));
  pose.stateSeconds = 3.0f;
  const float lying = highestPoint(poseFigure(pose));
  EXPECT_GT(standing, 1.5f);
  EXPECT_LT(falling, standing);
  EXPECT_LT(lying, 0.5f);
}

TEST(Figures, SeatedPassengersSitLowAndWalkersMoveTheirLegs) {
  FigurePose pose;
  const float standing = highestPoint(poseFigure(pose));
  pose.seated = true;
  EXPECT_LT(highestPoint(poseFigure(pose)), standing - 0.3f);
  FigurePose walker;
  walker.state = "walking";
  walker.clock = 0.0f;
  const std::vector<FigurePart> first = poseFigure(walker);
  walker.clock = 0.3f;
  const std::vector<FigurePart> later = poseFigure(walker);
  EXPECT_NE(first.front().transform, later.front().transform) << "the legs swing";
  // A queue of passengers wears more than one colour.
  std::vector<glm::vec3> shirts;
  for (uint64_t seed = 0; seed < 8; ++seed) {
    const glm::vec3 shirt = figureLookFor(seed).shirt;
    if (std::find(shirts.begin(), shirts.end(), shirt) == shirts.end()) shirts.push_back(shirt);
  }
  EXPECT_GE(shirts.size(), 4u);
}

// A car in the fly-in, 10 to 20 m off, is drawn in full, as in the garage;
// what decides is its size on the screen, so a smaller window or a wider
// lens draws it coarse sooner.
TEST(LevelOfDetail, ModelsAreDrawnInFullOnceTheySpanAFewDozenPixels) {
  // A car's bounding sphere, about 4.2 by 2 by 1.9 m.
  constexpr float kCarRadius = 2.4f;
  struct Case {
    float pixelsPerMetre;  // 623.5 at 720 pixels high with a 60 degree lens
    float distance;
    bool full;
  };
  const Case cases[] = {
      {623.5f, 10.0f, true},   {623.5f, 20.0f, true}, {623.5f, 60.0f, true},
      {623.5f, 100.0f, false}, {166.0f, 15.0f, true}, {166.0f, 30.0f, false},
  };
  for (const Case& c : cases) {
    Sight sight;
    sight.pixelsPerMetre = c.pixelsPerMetre;
    EXPECT_EQ(sight.showsInFull({0.0f, 0.0f, c.distance}, kCarRadius), c.full)
        << c.distance << " m at " << c.pixelsPerMetre << " pixels per metre";
  }
}

}  // namespace
}  // namespace cc
