/*
 * Keeps a cached line of rail points for each object that has track, and turns those lines into
 * static geometry when one changes. gather() refreshes the cache and raises stale_, plan() copies
 * the lines out and lowers it, make() builds meshes from the copy alone, and adopt() uploads them.
 * Because make() is static and reads only its plan, gather() may go on changing the cache
 * meanwhile.
 */
#include "app/window/render/TrackRails.h"

#include <algorithm>
#include <cmath>

#include "app/window/render/RenderStats.h"
#include "app/window/render/Scenery.h"
#include "app/window/ui/Workers.h"
#include "platform/core/World.h"
#include "platform/render/TrackRenderer.h"
#include "platform/track/TrackPiece.h"

namespace cc {

namespace {

// Rails are cut into stretches about this long, for what is out of sight to
// be left out.
constexpr float kTrackStretch = 20.0f;

}  // namespace

void TrackRails::note(uint64_t id, const std::vector<RailPoint>* path, const TrackPiece* piece,
                      const RailLook& look, float ground, unsigned pathVersion,
                      RenderStats& stats) {
  Cache& cache = pieces_[id];
  // Track pieces are compared by shape and start, bare paths by version number, which spares
  // comparing every point. A new id has built false and so always counts as changed.
  const bool changed = !cache.built || !(cache.look == look) || cache.ground != ground ||
                       (piece && (!(cache.shape == piece->geometry().shape()) ||
                                  !(cache.start == piece->geometry().start()))) ||
                       (!piece && cache.pathVersion != pathVersion);
  if (changed) {
    // Sampled or copied only on a change; an untouched piece costs just the comparisons above.
    cache.line = piece ? sampleRails(piece->geometry(), kRailSampleStep) : *path;
    if (piece) {
      cache.shape = piece->geometry().shape();
      cache.start = piece->geometry().start();
    }
    cache.pathVersion = pathVersion;
    cache.look = look;
    cache.ground = ground;
    cache.built = true;
    stale_ = true;
  }
  cache.seen = true;
  ++stats.trackPieces;
}

TrackRails::Plan TrackRails::plan() {
  Plan plan;
  for (const auto& [id, cache] : pieces_)
    plan.lines.push_back({cache.line, cache.look, cache.ground});
  // Lowered when the copy is taken, not when the rails are adopted, so a change noted while they
  // are being made raises it again and isn't lost.
  stale_ = false;
  return plan;
}

// Every line of rails cut into stretches short enough to be left out when
// out of sight. The stretches go into the buffer in the same order whoever
// made them.
StaticGeometry::Packed TrackRails::make(const Plan& plan, Workers* workers) {
  struct Stretch {
    const Plan::Line* line = nullptr;
    float from = 0.0f;
    float to = 0.0f;
    std::vector<MeshData> details;
  };
  std::vector<Stretch> stretches;
  for (const Plan::Line& line : plan.lines) {
    const float length = railLength(line.points);
    // A 50 m line gives 3 equal stretches of about 16.7 m; a line of no length still gives one.
    const int count = std::max(1, static_cast<int>(std::ceil(length / kTrackStretch)));
    for (int i = 0; i < count; ++i) {
      const float from = length * static_cast<float>(i) / static_cast<float>(count);
      // The last stretch ends at exactly the full length, free of rounding.
      const float to = i + 1 == count ? length : length * static_cast<float>(i + 1) / count;
      stretches.push_back({&line, from, to, {}});
    }
  }
  // Each call writes only to its own stretch, and the vector no longer grows, so calls can run
  // side by side without a lock.
  const auto makeStretch = [&stretches](int index) {
    Stretch& stretch = stretches[static_cast<size_t>(index)];
    const Plan::Line& line = *stretch.line;
    for (RailDetail detail :
         {RailDetail::Near, RailDetail::Middle, RailDetail::Far, RailDetail::Distant}) {
      stretch.details.push_back(
          buildRailMesh(line.points, line.look, line.ground, detail, stretch.from, stretch.to));
    }
  };
  const int count = static_cast<int>(stretches.size());
  if (workers) {
    workers->forEach(count, makeStretch);
  } else {
    for (int i = 0; i < count; ++i) makeStretch(i);
  }
  StaticGeometry geometry;
  // Added in order after all are made, so the layout doesn't depend on which worker finished
  // first. {0, 1, 2, 3} matches the order in which the details were built.
  for (Stretch& stretch : stretches) geometry.addPart(std::move(stretch.details), {0, 1, 2, 3});
  return geometry.takePacked();
}

void TrackRails::gather(World& scene, float ground, SceneFootprint* footprint, RenderStats& stats) {
  // Marks are cleared first, set again by note(), and whatever stays unmarked is dropped at the
  // end.
  for (auto& [id, cache] : pieces_) cache.seen = false;
  for (const TrackPiece* piece : scene.findObjectsOfType<TrackPiece>()) {
    const GameObject& object = piece->gameObject();
    const TrackRenderer* style = object.getComponent<TrackRenderer>();
    note(object.id(), nullptr, piece, railLookOf(style), ground, 0, stats);
    if (footprint) {
      for (const RailPoint& p : sampleRails(piece->geometry(), 3.0f)) {
        footprint->add(p.position, 4.0f);
      }
    }
  }
  for (const TrackRenderer* style : scene.findObjectsOfType<TrackRenderer>()) {
    const GameObject& object = style->gameObject();
    // Fewer than two points make no line. Objects with a TrackPiece were noted above under the
    // same id, and noting them again would overwrite that entry's line with the path.
    if (style->path().size() < 2 || object.getComponent<TrackPiece>()) continue;
    note(object.id(), &style->path(), nullptr, railLookOf(style), ground, style->pathVersion(),
         stats);
    if (footprint) {
      for (const RailPoint& p : style->path()) footprint->add(p.position, 4.0f);
    }
  }
  // A removed piece leaves no entry to compare as changed, so the removal itself has to raise the
  // flag.
  if (std::erase_if(pieces_, [](const auto& entry) { return !entry.second.seen; }) > 0) {
    stale_ = true;
  }
}

}  // namespace cc
