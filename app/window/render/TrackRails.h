#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/window/render/RailMesh.h"
#include "app/window/render/StaticGeometry.h"
#include "platform/track/TrackGeometry.h"

namespace cc {

class TrackPiece;
class Workers;
class World;
struct RenderStats;
struct SceneFootprint;

// Every track piece's rails in one static buffer, made again only when a
// piece changes its shape, start or look, or comes or goes.
class TrackRails {
 public:
  // What the rails are made from, copied: they can be made from it on a
  // worker while the scene goes on.
  struct Plan {
    struct Line {
      std::vector<RailPoint> points;
      RailLook look;
      float ground = 0.0f;
    };
    std::vector<Line> lines;
  };

  // Notes the scene's pieces (and their ground, for the footings); stale()
  // when one changed. Where the rails run goes into the footprint when it is
  // given.
  void gather(World& scene, float ground, SceneFootprint* footprint, RenderStats& stats);
  bool stale() const { return stale_; }
  // The buffer made again from the pieces noted, at once.
  void rebuild() { adopt(make(plan(), workers_)); }
  // The pieces noted, which count as made from now on.
  Plan plan();
  // The rails of `plan`, cut into stretches, every one at every level of
  // detail, made side by side on `workers` when there are any.
  static StaticGeometry::Packed make(const Plan& plan, Workers* workers);
  void adopt(StaticGeometry::Packed made) { geometry_.adopt(std::move(made)); }

  const StaticGeometry& geometry() const { return geometry_; }
  // Where the stretches are made: a level's first frame makes them all.
  void useWorkers(Workers* workers) { workers_ = workers; }
  Workers* workers() const { return workers_; }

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

  std::map<uint64_t, Cache> pieces_;
  StaticGeometry geometry_;
  Workers* workers_ = nullptr;
  bool stale_ = true;
};

}  // namespace cc
