#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/window/render/RailMesh.h"
#include "app/window/render/StaticGeometry.h"
#include "platform/track/TrackGeometry.h"

namespace cc {

class TrackPiece;
class World;
struct RenderStats;
struct SceneFootprint;

// Every track piece's rails in one static buffer, made again only when a
// piece changes its shape, start or look, or comes or goes.
class TrackRails {
 public:
  // Notes the scene's pieces (and their ground, for the footings), and makes
  // the buffer again if one changed. Where the rails run goes into the
  // footprint when it is given.
  void gather(World& scene, float ground, SceneFootprint* footprint, RenderStats& stats);
  const StaticGeometry& geometry() const { return geometry_; }

 private:
  // A track piece as its rails were last made, and the line they follow.
  struct Cache {
    TrackShape shape;
    TrackStart start;
    unsigned pathVersion = 0;
    RailLook look;
    float ground = 0.0f;
    std::vector<RailPoint> line;
    bool built = false;
    bool seen = false;
  };

  void note(uint64_t id, const std::vector<RailPoint>* path, const TrackPiece* piece,
            const RailLook& look, float ground, unsigned pathVersion, RenderStats& stats);
  void rebuild();

  std::map<uint64_t, Cache> pieces_;
  StaticGeometry geometry_;
  bool stale_ = true;
};

}  // namespace cc
