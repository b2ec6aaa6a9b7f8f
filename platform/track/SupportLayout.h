#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "platform/render/TrackRenderer.h"

namespace cc {

// The spine beam under the rails: its centre this far below the rail tops,
// this thick either side of it.
inline constexpr float kSpineDepth = 0.62f;
inline constexpr float kSpineHalfWidth = 0.2f;
inline constexpr float kSupportRadius = 0.17f;
// Between supports along a piece that has no look of its own.
inline constexpr float kDefaultSupportSpacing = 9.0f;
// Supports are left out where the beam almost sits on the ground.
inline constexpr float kLowestSupport = 0.35f;
// Columns taller than this get a brace on either side.
inline constexpr float kBracedSupport = 7.0f;

// One column holding up the track: upright from its foot on the ground to the
// underside of the spine beam.
struct SupportPlacement {
  glm::vec3 foot{0.0f};
  glm::vec3 top{0.0f};
  float radius = kSupportRadius;

  float height() const { return top.y - foot.y; }
  bool braced() const { return height() > kBracedSupport; }
};

// A straight round bar of a support, end to end.
struct SupportBar {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float radius = kSupportRadius;
};

// The bars a support is made of: its column first, then on tall ones a brace
// either side leaning in to it. Drawn as they are and solid to wrecks.
std::vector<SupportBar> barsOf(const SupportPlacement& support);

// The supports along a line of rail points, one every `spacing` metres (at
// least 1), the first half a spacing in, down to `groundHeight`; those whose
// distance along the line lies in [from, to). The window draws these and the
// physics stands the wrecks' colliders on them, so the two always agree.
std::vector<SupportPlacement> placeSupports(const std::vector<RailPoint>& line, float spacing,
                                            float groundHeight, float from = 0.0f,
                                            float to = std::numeric_limits<float>::infinity());

}  // namespace cc
