/*
 * Steps along a rail line, stands an upright column under the spine beam wherever there is room,
 * and splits a column into the round bars it is made of.
 */
#include "platform/track/SupportLayout.h"

#include <algorithm>

#include "platform/track/RailLine.h"

namespace cc {

std::vector<SupportPlacement> placeSupports(const std::vector<RailPoint>& line, float spacing,
                                            float groundHeight, float from, float to) {
  std::vector<SupportPlacement> supports;
  if (line.size() < 2) return supports;
  spacing = std::max(spacing, 1.0f);
  const std::vector<float> distances = runningDistances(line);
  to = std::min(to, distances.back());
  everyStep(spacing, from, to, [&](float d) {
    const RailPoint p = railPointAt(line, distances, d);
    // Measured down the track's own up axis, so on banked track the beam's underside shifts
    // sideways and the foot, sharing its x and z, shifts along.
    const glm::vec3 beamBottom = p.position - p.up * (kSpineDepth + kSpineHalfWidth);
    // On level track the rail tops must be at least 0.62 + 0.2 + 0.35 = 1.17 m above the ground.
    if (beamBottom.y - groundHeight < kLowestSupport) return;
    supports.push_back({{beamBottom.x, groundHeight, beamBottom.z}, beamBottom, kSupportRadius});
  });
  return supports;
}

std::vector<SupportBar> barsOf(const SupportPlacement& support) {
  std::vector<SupportBar> bars{{support.foot, support.top, support.radius}};
  if (!support.braced()) return bars;
  const float height = support.height();
  // A 10 m column gets braces from 2.2 m out on either side, meeting it 5.5 m up.
  const glm::vec3 legTop = support.foot + glm::vec3(0.0f, height * 0.55f, 0.0f);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 legFoot = support.foot + glm::vec3(side * height * 0.22f, 0.0f, 0.0f);
    bars.push_back({legFoot, legTop, support.radius * 0.6f});
  }
  return bars;
}

}  // namespace cc
