#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "app/window/render/MeshData.h"
#include "platform/render/TrackRenderer.h"
#include "platform/track/RailLine.h"
#include "platform/track/SupportLayout.h"

namespace cc {

// The look of one line of rails (see TrackRenderer for the fields).
struct RailLook {
  glm::vec3 railColor{0.86f, 0.16f, 0.14f};
  glm::vec3 tieColor{0.30f, 0.30f, 0.34f};
  glm::vec3 supportColor{0.92f, 0.92f, 0.90f};
  float gauge = 1.9f;
  float tieSpacing = 1.1f;
  float supportSpacing = kDefaultSupportSpacing;
  bool supports = true;

  bool operator==(const RailLook&) const = default;
};
// A renderer's look, or the defaults for a piece without one.
RailLook railLookOf(const TrackRenderer* renderer);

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

}  // namespace cc
