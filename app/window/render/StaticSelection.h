#pragma once

#include <cstddef>
#include <vector>

#include "app/window/gl/GlObjects.h"

namespace cc {

class StaticGeometry;
struct RenderStats;
struct Sight;

// What a frame draws of a static geometry: runs of its indices for the
// camera and for the sun.
struct StaticSelection {
  // Seen by the camera where the shadow map reaches, and beyond it.
  std::vector<gl::IndexRange> lit;
  std::vector<gl::IndexRange> litUnshadowed;
  std::vector<gl::IndexRange> shadow;
  size_t litTriangles = 0;
  size_t litUnshadowedTriangles = 0;
  size_t shadowTriangles = 0;

  void clear();
  // Parts next to each other in the buffer join into one run.
  static void add(std::vector<gl::IndexRange>& runs, size_t& triangles, gl::IndexRange range);
};

// What of a static geometry the camera and the sun see. What lies
// outside the sun's view has no shadows to look up; the sun's view takes
// the middle detail: a shadow shows no roundness. Past the end of the fog
// nothing is left to see.
void selectSeen(const StaticGeometry& geometry, const Sight& sight, StaticSelection& selection);

// One draw call of a batch uploaded to `mesh`, or of runs of a static
// geometry, counted in the frame's stats; nothing when there is nothing.
void drawStream(const gl::StreamMesh& mesh, size_t triangles, RenderStats& stats);
void drawStatic(const StaticGeometry& geometry, const std::vector<gl::IndexRange>& runs,
                size_t triangles, RenderStats& stats);

// A software renderer shades what it has been given only once it is
// flushed: handing the frame over in a few parts lets its threads shade the
// first while the rest is still being prepared.
void handOver();

}  // namespace cc
