#include "app/window/render/RailMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/track/RailLine.h"
#include "platform/track/SupportLayout.h"

namespace cc {

namespace {

constexpr float kRailRadius = 0.075f;
constexpr int kRailSides = 5;
constexpr float kTieDepth = 0.2f;

glm::vec3 forwardOf(const RailPoint& point) {
  return glm::cross(point.right, point.up);
}

// A frame at a rail point whose unit box spans `size` around `center`.
glm::mat4 frameAt(const RailPoint& point, const glm::vec3& center, const glm::vec3& size) {
  glm::mat4 frame(1.0f);
  frame[0] = glm::vec4(point.right * size.x, 0.0f);
  frame[1] = glm::vec4(point.up * size.y, 0.0f);
  frame[2] = glm::vec4(forwardOf(point) * size.z, 0.0f);
  frame[3] = glm::vec4(center, 1.0f);
  return frame;
}

glm::mat4 uprightBox(const glm::vec3& center, const glm::vec3& size) {
  glm::mat4 frame(1.0f);
  frame[0].x = size.x;
  frame[1].y = size.y;
  frame[2].z = size.z;
  frame[3] = glm::vec4(center, 1.0f);
  return frame;
}

// Ties as boxes, without the faces no one sees from further away, or as one
// bed under the rails.
enum class Ties { Boxes, Open, Bed };

// How each part of the track is made at a level of detail.
struct RailMake {
  float tolerance = 0.012f;  // of the line followed, metres
  int railSides = 5;
  int spineSides = 4;
  Ties ties = Ties::Boxes;
  int barSides = 7;
  bool saddles = true;
  bool footings = true;
};

RailMake makeFor(RailDetail detail) {
  switch (detail) {
    case RailDetail::Near:
      return {};
    case RailDetail::Middle:
      return {0.04f, 4, 4, Ties::Open, 4, false, true};
    case RailDetail::Far:
      return {0.12f, 4, 4, Ties::Open, 3, false, false};
    case RailDetail::Distant:
      return {0.25f, 4, 4, Ties::Bed, 3, false, false};
  }
  return {};
}

// A straight bar from `from` to `to` (not horizontal).
void addBar(MeshData& mesh, const glm::vec3& from, const glm::vec3& to, float radius, int sides,
            const glm::vec3& color) {
  const glm::vec3 along = glm::normalize(to - from);
  const glm::vec3 across = glm::normalize(glm::cross(along, glm::vec3(1, 0, 0)));
  // across x up must run along the bar for the faces to point out.
  const glm::vec3 up = glm::cross(along, across);
  addTube(mesh, {{from, across, up}, {to, across, up}}, radius, sides, color);
}

std::vector<TubePoint> offsetLine(const std::vector<RailPoint>& line, float across, float down) {
  std::vector<TubePoint> tube;
  tube.reserve(line.size());
  for (const RailPoint& p : line) {
    tube.push_back({p.position + p.right * across - p.up * down, p.right, p.up});
  }
  return tube;
}

// A tie near the camera.
const MeshData& unitBox() {
  static const MeshData box = makeBox();
  return box;
}

// A tie seen from further away: its top and long sides, without the bottom
// and the ends that can't be made out from there.
const MeshData& openTie() {
  static const MeshData tie = [] {
    const MeshData& box = unitBox();
    MeshData open;
    // The unit box is six faces of four corners and two triangles each.
    for (size_t face = 0; face < 6; ++face) {
      const glm::vec3 normal = box.vertices[face * 4].normal;
      if (std::abs(normal.x) > 0.5f || normal.y < -0.5f) continue;
      const uint32_t base = open.nextIndex();
      open.vertices.insert(open.vertices.end(), box.vertices.begin() + face * 4,
                           box.vertices.begin() + face * 4 + 4);
      for (size_t i = 0; i < 6; ++i) {
        open.indices.push_back(base + box.indices[face * 6 + i] - static_cast<uint32_t>(face * 4));
      }
    }
    return open;
  }();
  return tie;
}

constexpr float kTieHeight = 0.09f;

float tieWidth(const RailLook& look) {
  return look.gauge + 0.2f;
}

void addTie(MeshData& mesh, const RailPoint& p, const RailLook& look, const RailMake& make) {
  const glm::vec3 size{tieWidth(look), kTieHeight, 0.16f};
  const glm::vec3 tieCenter = p.position - p.up * kTieDepth;
  mesh.append(make.ties == Ties::Boxes ? unitBox() : openTie(), frameAt(p, tieCenter, size),
              look.tieColor);
}

// The ties' tops as one strip along the line.
void addTieBed(MeshData& mesh, const std::vector<RailPoint>& line, const RailLook& look) {
  const float half = tieWidth(look) * 0.5f;
  const uint32_t first = mesh.nextIndex();
  for (const RailPoint& p : line) {
    const glm::vec3 top = p.position - p.up * (kTieDepth - kTieHeight * 0.5f);
    mesh.vertices.push_back({top - p.right * half, p.up, look.tieColor, {0.0f, 0.0f}});
    mesh.vertices.push_back({top + p.right * half, p.up, look.tieColor, {1.0f, 0.0f}});
  }
  for (uint32_t k = 0; k + 1 < line.size(); ++k) {
    const uint32_t left = first + 2 * k;
    // (right x forward) points down: this way round the strip faces up.
    mesh.quad(left, left + 2, left + 3, left + 1);
  }
}

// A column from its foot up under the beam, and its braces, as the physics
// stands them.
void addSupport(MeshData& mesh, const SupportPlacement& support, const RailLook& look,
                const RailMake& make) {
  const std::vector<SupportBar> bars = barsOf(support);
  const SupportBar& column = bars.front();
  addBar(mesh, column.from, column.to, column.radius, make.barSides, look.supportColor);
  // A saddle under the beam and a concrete footing on the ground.
  if (make.saddles) {
    mesh.box(uprightBox(support.top + glm::vec3(0, 0.05f, 0), {0.55f, 0.16f, 0.55f}),
             look.supportColor * 0.9f);
  }
  if (make.footings) {
    mesh.box(uprightBox(support.foot + glm::vec3(0, 0.12f, 0), {0.8f, 0.3f, 0.8f}),
             glm::vec3(0.62f, 0.61f, 0.58f));
  }
  // Tall columns get a brace on either side, as real ones do.
  for (size_t i = 1; i < bars.size(); ++i) {
    addBar(mesh, bars[i].from, bars[i].to, bars[i].radius, make.barSides, look.supportColor);
  }
}

// The part of a line between two distances along it, its ends cut where
// they fall.
std::vector<RailPoint> stretchOf(const std::vector<RailPoint>& line,
                                 const std::vector<float>& distances, float from, float to) {
  std::vector<RailPoint> stretch{railPointAt(line, distances, from)};
  for (size_t i = 0; i < line.size(); ++i) {
    if (distances[i] > from && distances[i] < to) stretch.push_back(line[i]);
  }
  stretch.push_back(railPointAt(line, distances, to));
  return stretch;
}

}  // namespace

RailLook railLookOf(const TrackRenderer* renderer) {
  RailLook look;
  if (!renderer) return look;
  look.railColor = renderer->railColor;
  look.tieColor = renderer->tieColor;
  look.supportColor = renderer->supportColor;
  look.gauge = std::clamp(renderer->gauge, 0.2f, 10.0f);
  look.tieSpacing = std::max(renderer->tieSpacing, 0.2f);
  look.supportSpacing = std::max(renderer->supportSpacing, 1.0f);
  look.supports = renderer->supports;
  return look;
}

MeshData buildRailMesh(const std::vector<RailPoint>& line, const RailLook& look, float groundHeight,
                       RailDetail detail, float from, float to) {
  MeshData mesh;
  if (line.size() < 2) return mesh;
  const RailMake make = makeFor(detail);
  const std::vector<float> distances = runningDistances(line);
  const float length = distances.back();
  from = std::clamp(from, 0.0f, length);
  to = std::clamp(to, from, length);
  if (to <= from) return mesh;
  const std::vector<RailPoint> stretch =
      simplifyRails(stretchOf(line, distances, from, to), make.tolerance);

  const float half = look.gauge * 0.5f;
  addTube(mesh, offsetLine(stretch, -half, kRailRadius), kRailRadius, make.railSides,
          look.railColor);
  addTube(mesh, offsetLine(stretch, half, kRailRadius), kRailRadius, make.railSides,
          look.railColor);
  addTube(mesh, offsetLine(stretch, 0.0f, kSpineDepth), kSpineHalfWidth, make.spineSides,
          look.railColor * 0.82f);
  if (make.ties == Ties::Bed) {
    addTieBed(mesh, stretch, look);
  } else {
    everyStep(look.tieSpacing, from, to,
              [&](float d) { addTie(mesh, railPointAt(line, distances, d), look, make); });
  }
  if (look.supports) {
    for (const SupportPlacement& support :
         placeSupports(line, look.supportSpacing, groundHeight, from, to)) {
      addSupport(mesh, support, look, make);
    }
  }
  return mesh;
}

}  // namespace cc
