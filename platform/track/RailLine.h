#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/TrackRenderer.h"

namespace cc {

class TrackGeometry;

// How finely a track piece's rails are sampled for drawing them and for
// standing their supports: both sides take the same line, so every support
// is drawn where it stands.
inline constexpr float kRailSampleStep = 0.5f;

// Points along a piece's rails, at most `step` metres apart, both ends
// included, and no more of them than it takes to follow the curve to about a
// centimetre.
std::vector<RailPoint> sampleRails(const TrackGeometry& geometry, float step);
// Drops the points a straight, evenly turning line through their neighbours
// would put within `tolerance` metres, with their bank within about a degree
// for every 1.2 cm of it.
std::vector<RailPoint> simplifyRails(const std::vector<RailPoint>& line, float tolerance = 0.012f);

// Distance along the line at each point.
std::vector<float> runningDistances(const std::vector<RailPoint>& line);
// The rail point `distance` along the line, between samples; `distances` are
// the line's running distances.
RailPoint railPointAt(const std::vector<RailPoint>& line, const std::vector<float>& distances,
                      float distance);
// Length of a line of rail points.
float railLength(const std::vector<RailPoint>& line);

// Calls `place(d)` at the distances along a line of things spaced `spacing`
// (> 0) apart, the first half a spacing in, that lie in [from, to): ties and
// supports alike.
template <class Place>
void everyStep(float spacing, float from, float to, Place&& place) {
  const float first = std::ceil(from / spacing - 0.5f);
  for (float k = std::max(first, 0.0f);; k += 1.0f) {
    const float d = (k + 0.5f) * spacing;
    if (d >= to) break;
    if (d >= from) place(d);
  }
}

}  // namespace cc
