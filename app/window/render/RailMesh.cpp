#include "app/window/render/RailMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/track/TrackGeometry.h"

namespace cc {

namespace {

constexpr float kRailRadius = 0.075f;
constexpr int kRailSides = 5;
constexpr float kSpineDepth = 0.62f;  // below the rail tops, to the beam's centre
constexpr float kSpineHalfWidth = 0.2f;
constexpr float kTieDepth = 0.2f;
constexpr float kColumnRadius = 0.17f;
// Supports are left out where the beam almost sits on the ground.
constexpr float kLowestSupport = 0.35f;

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

// A straight round bar from `from` to `to` (not horizontal).
void addBar(MeshData& mesh, const glm::vec3& from, const glm::vec3& to, float radius,
            const glm::vec3& color) {
  const glm::vec3 along = glm::normalize(to - from);
  const glm::vec3 across = glm::normalize(glm::cross(along, glm::vec3(1, 0, 0)));
  // across x up must run along the bar for the faces to point out.
  const glm::vec3 up = glm::cross(along, across);
  addTube(mesh, {{from, across, up}, {to, across, up}}, radius, 7, color);
}

std::vector<TubePoint> offsetLine(const std::vector<RailPoint>& line, float across, float down) {
  std::vector<TubePoint> tube;
  tube.reserve(line.size());
  for (const RailPoint& p : line) {
    tube.push_back({p.position + p.right * across - p.up * down, p.right, p.up});
  }
  return tube;
}

// Distance along the line at each point.
std::vector<float> runningDistances(const std::vector<RailPoint>& line) {
  std::vector<float> distances(line.size(), 0.0f);
  for (size_t i = 1; i < line.size(); ++i) {
    distances[i] = distances[i - 1] + glm::length(line[i].position - line[i - 1].position);
  }
  return distances;
}

// The rail point `distance` along the line, between samples.
RailPoint pointAt(const std::vector<RailPoint>& line, const std::vector<float>& distances,
                  float distance) {
  const auto after = std::lower_bound(distances.begin(), distances.end(), distance);
  if (after == distances.begin()) return line.front();
  if (after == distances.end()) return line.back();
  const size_t i = static_cast<size_t>(after - distances.begin());
  const float span = distances[i] - distances[i - 1];
  const float t = span > 0.0f ? (distance - distances[i - 1]) / span : 0.0f;
  RailPoint p;
  p.position = glm::mix(line[i - 1].position, line[i].position, t);
  p.up = glm::normalize(glm::mix(line[i - 1].up, line[i].up, t));
  p.right = glm::normalize(glm::mix(line[i - 1].right, line[i].right, t));
  return p;
}

void addTie(MeshData& mesh, const RailPoint& p, const RailLook& look) {
  const glm::vec3 tieCenter = p.position - p.up * kTieDepth;
  mesh.box(frameAt(p, tieCenter, {look.gauge + 0.2f, 0.09f, 0.16f}), look.tieColor);
}

void addSupport(MeshData& mesh, const RailPoint& p, const RailLook& look, float groundHeight) {
  const glm::vec3 beamBottom = p.position - p.up * (kSpineDepth + kSpineHalfWidth);
  const float height = beamBottom.y - groundHeight;
  if (height < kLowestSupport) return;
  const glm::vec3 foot{beamBottom.x, groundHeight, beamBottom.z};
  addBar(mesh, foot, beamBottom, kColumnRadius, look.supportColor);
  // A saddle under the beam and a concrete footing on the ground.
  mesh.box(uprightBox(beamBottom + glm::vec3(0, 0.05f, 0), {0.55f, 0.16f, 0.55f}),
           look.supportColor * 0.9f);
  mesh.box(uprightBox(foot + glm::vec3(0, 0.12f, 0), {0.8f, 0.3f, 0.8f}),
           glm::vec3(0.62f, 0.61f, 0.58f));
  // Tall columns get a brace on either side, as real ones do.
  if (height > 7.0f) {
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 legFoot = foot + glm::vec3(side * height * 0.22f, 0.0f, 0.0f);
      const glm::vec3 legTop = foot + glm::vec3(0.0f, height * 0.55f, 0.0f);
      addBar(mesh, legFoot, legTop, kColumnRadius * 0.6f, look.supportColor);
    }
  }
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

std::vector<RailPoint> sampleRails(const TrackGeometry& geometry, float step) {
  const float length = geometry.length();
  const int count = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 0.05f))));
  std::vector<RailPoint> line;
  line.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const TrackPose pose = geometry.poseAt(length * static_cast<float>(i) / count);
    line.push_back({pose.position, pose.up, pose.right});
  }
  return simplifyRails(line);
}

std::vector<RailPoint> simplifyRails(const std::vector<RailPoint>& line) {
  constexpr float kPositionTolerance = 0.012f;
  constexpr float kTurnTolerance = 0.9998f;  // cosine of about a degree
  if (line.size() <= 2) return line;
  // Whether the points between two kept ones are close enough to the
  // straight, evenly turning line between them.
  const auto representable = [&](size_t from, size_t to) {
    for (size_t k = from + 1; k < to; ++k) {
      const float t = static_cast<float>(k - from) / static_cast<float>(to - from);
      const glm::vec3 p = glm::mix(line[from].position, line[to].position, t);
      if (glm::length(p - line[k].position) > kPositionTolerance) return false;
      const glm::vec3 up = glm::normalize(glm::mix(line[from].up, line[to].up, t));
      if (glm::dot(up, line[k].up) < kTurnTolerance) return false;
    }
    return true;
  };
  std::vector<RailPoint> kept{line.front()};
  size_t anchor = 0;
  for (size_t candidate = 2; candidate < line.size(); ++candidate) {
    if (!representable(anchor, candidate)) {
      anchor = candidate - 1;
      kept.push_back(line[anchor]);
    }
  }
  kept.push_back(line.back());
  return kept;
}

MeshData buildRailMesh(const std::vector<RailPoint>& line, const RailLook& look,
                       float groundHeight) {
  MeshData mesh;
  if (line.size() < 2) return mesh;
  const float half = look.gauge * 0.5f;
  addTube(mesh, offsetLine(line, -half, kRailRadius), kRailRadius, kRailSides, look.railColor);
  addTube(mesh, offsetLine(line, half, kRailRadius), kRailRadius, kRailSides, look.railColor);
  addTube(mesh, offsetLine(line, 0.0f, kSpineDepth), kSpineHalfWidth, 4, look.railColor * 0.82f);

  const std::vector<float> distances = runningDistances(line);
  const float length = distances.back();
  for (float d = look.tieSpacing * 0.5f; d < length; d += look.tieSpacing) {
    addTie(mesh, pointAt(line, distances, d), look);
  }
  if (look.supports) {
    for (float d = look.supportSpacing * 0.5f; d < length; d += look.supportSpacing) {
      addSupport(mesh, pointAt(line, distances, d), look, groundHeight);
    }
  }
  return mesh;
}

}  // namespace cc
