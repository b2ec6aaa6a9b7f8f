#pragma once

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

// A point of a rail line: the middle of the two rail tops, with the frame of
// a car standing there (up out of the rails, right across them).
struct RailPoint {
  glm::vec3 position{0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// How a piece of rail track is drawn: two tubular rails on ties, a spine
// beam under them and, where the track runs above the ground, supports down
// to it. Put on a track piece's object it restyles that piece; given a path
// of its own (in world space) it draws that line, for scenery track that
// carries no cars.
class TrackRenderer : public Component {
  CC_COMPONENT(TrackRenderer)

 public:
  static void describe(ClassBuilder<TrackRenderer>& c);

  const std::vector<RailPoint>& path() const { return path_; }
  void setPath(std::vector<RailPoint> path) {
    path_ = std::move(path);
    ++pathVersion_;
  }
  // Grows whenever the path changes, so the window rebuilds its mesh only then.
  unsigned pathVersion() const { return pathVersion_; }

  glm::vec3 railColor{0.86f, 0.16f, 0.14f};
  glm::vec3 tieColor{0.30f, 0.30f, 0.34f};
  glm::vec3 supportColor{0.92f, 0.92f, 0.90f};
  // Between the rail centres, metres.
  float gauge = 1.9f;
  float tieSpacing = 1.1f;
  float supportSpacing = 9.0f;
  bool supports = true;

 private:
  std::vector<RailPoint> path_;
  unsigned pathVersion_ = 0;
};

}  // namespace cc
