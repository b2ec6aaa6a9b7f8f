#pragma once

#include <cstddef>

namespace cc {

// What a frame of the world cost: counted by every pass as it draws.
struct RenderStats {
  size_t instances = 0;
  size_t drawCalls = 0;
  size_t triangles = 0;  // in every pass together
  size_t trackPieces = 0;
  size_t figures = 0;
  size_t particles = 0;
};

}  // namespace cc
