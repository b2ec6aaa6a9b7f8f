/*
 * Sorts the parts of a static geometry into index runs for the camera and the sun, then draws such
 * runs and counts them. selectSeen() walks the parts in buffer order, which lets add() join
 * neighbours. It only appends, so a selection used again needs clear() first, or last frame's runs
 * and triangle counts stay in it.
 */
#include "app/window/render/StaticSelection.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "app/window/render/FrameSight.h"
#include "app/window/render/RenderStats.h"
#include "app/window/render/StaticGeometry.h"

namespace cc {

namespace {

// Static geometry is drawn in full this near, then at less and less detail
// up to each further distance and beyond the last (metres at the reference
// screen scale).
constexpr std::array<float, 3> kDetailReaches{40.0f, 120.0f, 220.0f};

// The level of detail of a static part at its distance from the eye.
int staticDetailFor(const Sight& sight, float distance) {
  // A larger scale keeps detail further out: 100 m at scale 2 counts as 50 and gets level 1, at
  // scale 1 level 1 too, but 130 m drops from level 1 to 2.
  const float scaled = distance / sight.detailScale;
  int detail = 0;
  while (detail < static_cast<int>(kDetailReaches.size()) && scaled >= kDetailReaches[detail]) {
    ++detail;
  }
  return detail;
}

}  // namespace

void StaticSelection::clear() {
  lit.clear();
  litUnshadowed.clear();
  shadow.clear();
  litTriangles = 0;
  litUnshadowedTriangles = 0;
  shadowTriangles = 0;
}

void StaticSelection::add(std::vector<gl::IndexRange>& runs, size_t& triangles,
                          gl::IndexRange range) {
  // Parts with nothing at the chosen level come through as empty ranges and end here.
  if (range.count == 0) return;
  triangles += range.count / 3;
  // A run of 30 indices from 0 followed by a range of 12 from 30 becomes one run of 42. Only the
  // last run is tried, so ranges must arrive in buffer order to join.
  if (!runs.empty() && runs.back().first + runs.back().count == range.first) {
    runs.back().count += range.count;
  } else {
    runs.push_back(range);
  }
}

void selectSeen(const StaticGeometry& geometry, const Sight& sight, StaticSelection& selection) {
  for (const StaticGeometry::Part& part : geometry.parts()) {
    // Measured to the near side of the sphere, and 0 with the eye inside, so a large part isn't
    // coarsened or fogged out by its far centre.
    const float distance = std::max(glm::length(part.center - sight.eye) - part.radius, 0.0f);
    const bool inShadows = sight.castShadows && sight.sun.sees(part.center, part.radius);
    if (distance < sight.fogEnd && sight.camera.sees(part.center, part.radius)) {
      const gl::IndexRange range = part.details[staticDetailFor(sight, distance)];
      if (inShadows) {
        StaticSelection::add(selection.lit, selection.litTriangles, range);
      } else {
        StaticSelection::add(selection.litUnshadowed, selection.litUnshadowedTriangles, range);
      }
    }
    // Kept apart from the camera's test: a part out of view can still throw its shadow into it.
    if (part.castsShadow && inShadows) {
      StaticSelection::add(selection.shadow, selection.shadowTriangles, part.details[1]);
    }
  }
}

void drawStream(const gl::StreamMesh& mesh, size_t triangles, RenderStats& stats) {
  if (mesh.empty()) return;
  mesh.draw();
  stats.triangles += triangles;
  ++stats.drawCalls;
}

void drawStatic(const StaticGeometry& geometry, const std::vector<gl::IndexRange>& runs,
                size_t triangles, RenderStats& stats) {
  if (runs.empty()) return;
  geometry.mesh().draw(runs);
  stats.triangles += triangles;
  ++stats.drawCalls;
}

void handOver() {
  // Submits the commands without waiting for them to finish, as glFinish would.
  glFlush();
}

}  // namespace cc
