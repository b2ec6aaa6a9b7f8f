#pragma once

#include <glm/vec3.hpp>
#include <limits>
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
// would put within `tolerance` metres, with their bank within about a degree
// for every 1.2 cm of it.
std::vector<RailPoint> simplifyRails(const std::vector<RailPoint>& line, float tolerance = 0.012f);

// How much of the track a mesh shows. Near the camera everything is there;
// further away the ties lose the faces no one sees, the rails their roundness
// and the line is followed more loosely, by less than a pixel; in the
// distance, where a tie is thinner than a pixel, they make one dark bed.
enum class RailDetail { Near, Middle, Far, Distant };

// The rails, ties, spine beam and supports (down to `groundHeight`) along a
// line of rail points in world space, from `from` to `to` metres along it.
// Ties and supports keep their places along the whole line, so that
// stretches built one by one join into the same track.
MeshData buildRailMesh(const std::vector<RailPoint>& line, const RailLook& look, float groundHeight,
                       RailDetail detail = RailDetail::Near, float from = 0.0f,
                       float to = std::numeric_limits<float>::infinity());

// Length of a line of rail points.
float railLength(const std::vector<RailPoint>& line);

}  // namespace cc
