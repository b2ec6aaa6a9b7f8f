#include "platform/track/SupportLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/track/RailLine.h"

namespace cc {

std::vector<SupportPlacement> placeSupports(const std::vector<RailPoint>& line, float spacing,
                                            float groundHeight, float from, float to) {
  std::vector<SupportPlacement> supports;
  if (line.size() < 2) return supports;
  spacing = std::max(spacing, 1.0f);
  const std::vector<float> distances = runningDistances(line);
  to = std::min(to, distances.back());
  const float first = std::ceil(from / spacing - 0.5f);
  for (float k = std::max(first, 0.0f);; k += 1.0f) {
    const float d = (k + 0.5f) * spacing;
    if (d >= to) break;
    if (d < from) continue;
    const RailPoint p = railPointAt(line, distances, d);
    const glm::vec3 beamBottom = p.position - p.up * (kSpineDepth + kSpineHalfWidth);
    if (beamBottom.y - groundHeight < kLowestSupport) continue;
    supports.push_back({{beamBottom.x, groundHeight, beamBottom.z}, beamBottom, kSupportRadius});
  }
  return supports;
}

}  // namespace cc
