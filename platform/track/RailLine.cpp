/*
 * Reduces a track piece's curve to a short line of rail points and measures along that line.
 * Sampling takes evenly spaced poses and simplification drops those that interpolation can
 * replace. Running distances then let railPointAt find a point between the kept ones.
 */
#include "platform/track/RailLine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/track/TrackGeometry.h"

namespace cc {

std::vector<RailPoint> sampleRails(const TrackGeometry& geometry, float step) {
  const float length = geometry.length();
  // Rounded up so gaps never exceed the step: 10.2 m at 0.5 gives 21 gaps and 22 points. The lower
  // bounds avoid dividing by zero and keep both ends even for a piece of no length.
  const int count = std::max(1, static_cast<int>(std::ceil(length / std::max(step, 0.05f))));
  std::vector<RailPoint> line;
  line.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const TrackPose pose = geometry.poseAt(length * static_cast<float>(i) / count);
    line.push_back({pose.position, pose.up, pose.right});
  }
  return simplifyRails(line);
}

std::vector<RailPoint> simplifyRails(const std::vector<RailPoint>& line, float tolerance) {
  // The bank may stray as far round as 1.2 cm does a degree or so.
  const float turnTolerance = std::cos(std::acos(0.9998f) * std::min(tolerance / 0.012f, 20.0f));
  if (line.size() <= 2) return line;
  // Whether the points between two kept ones are close enough to the
  // straight, evenly turning line between them.
  const auto representable = [&](size_t from, size_t to) {
    for (size_t k = from + 1; k < to; ++k) {
      // The fraction goes by index, not distance, so it suits evenly spaced samples.
      const float t = static_cast<float>(k - from) / static_cast<float>(to - from);
      const glm::vec3 p = glm::mix(line[from].position, line[to].position, t);
      if (glm::length(p - line[k].position) > tolerance) return false;
      const glm::vec3 up = glm::normalize(glm::mix(line[from].up, line[to].up, t));
      if (glm::dot(up, line[k].up) < turnTolerance) return false;
    }
    return true;
  };
  std::vector<RailPoint> kept{line.front()};
  size_t anchor = 0;
  for (size_t candidate = 2; candidate < line.size(); ++candidate) {
    if (!representable(anchor, candidate)) {
      // The previous candidate still fitted, so it becomes the next anchor. If 0 to 3 fits but 0
      // to 4 doesn't, point 3 is kept and the search goes on with 3 to 5, as neighbours have
      // nothing between them to check.
      anchor = candidate - 1;
      kept.push_back(line[anchor]);
    }
  }
  kept.push_back(line.back());
  return kept;
}

std::vector<float> runningDistances(const std::vector<RailPoint>& line) {
  std::vector<float> distances(line.size(), 0.0f);
  for (size_t i = 1; i < line.size(); ++i) {
    distances[i] = distances[i - 1] + glm::length(line[i].position - line[i - 1].position);
  }
  return distances;
}

// Distances beyond either end give the end point; the line must not be empty. With distances 0, 2,
// 5, asking for 3.5 picks i = 2 and t = 0.5.
RailPoint railPointAt(const std::vector<RailPoint>& line, const std::vector<float>& distances,
                      float distance) {
  const auto after = std::lower_bound(distances.begin(), distances.end(), distance);
  if (after == distances.begin()) return line.front();
  if (after == distances.end()) return line.back();
  const size_t i = static_cast<size_t>(after - distances.begin());
  const float span = distances[i] - distances[i - 1];
  const float t = span > 0.0f ? (distance - distances[i - 1]) / span : 0.0f;
  RailPoint p;
  p.position = glm::mix(line[i - 1].position, line[i].position, t);
  // Mixing two unit vectors that differ shortens them, hence the normalizing.
  p.up = glm::normalize(glm::mix(line[i - 1].up, line[i].up, t));
  p.right = glm::normalize(glm::mix(line[i - 1].right, line[i].right, t));
  return p;
}

// Sums the straight chords between points, so a simplified curve measures slightly short.
float railLength(const std::vector<RailPoint>& line) {
  return line.size() < 2 ? 0.0f : runningDistances(line).back();
}

}  // namespace cc
