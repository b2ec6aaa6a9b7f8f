#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "app/window/render/MeshData.h"
#include "platform/render/TrackRenderer.h"

namespace cc {

class TrackGeometry;

// The look of one line of rails (see TrackRenderer for the fields).
struct RailLook {
  glm::vec3 railColor{0.86f, 0.16f, 0.14f};
  glm::vec3 tieColor{0.30f, 0.30f, 0.34f};
  glm::vec3 supportColor{0.92f, 0.92f, 0.90f};
  float gauge = 1.9f;
  float tieSpacing = 1.1f;
  float supportSpacing = 9.0f;
  bool supports = true;

  bool operator==(const RailLook&) const = default;
};
// A renderer's look, or the defaults for a piece without one.
RailLook railLookOf(const TrackRenderer* renderer);

// Points along a piece's rails, at most `step` metres apart, both ends
// included, and no more of them than it takes to follow the curve to about a
// centimetre.
std::vector<RailPoint> sampleRails(const TrackGeometry& geometry, float step);
// Drops the points a straight, evenly turning line through their neighbours
// would put within that tolerance.
std::vector<RailPoint> simplifyRails(const std::vector<RailPoint>& line);

// The rails, ties, spine beam and supports (down to `groundHeight`) along a
// line of rail points in world space.
MeshData buildRailMesh(const std::vector<RailPoint>& line, const RailLook& look,
                       float groundHeight);

}  // namespace cc
