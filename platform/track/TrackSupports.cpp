/*
 * Rebuilds the columns and braces under the track as static physics boxes and keeps their body ids
 * so that they can be removed again. Standing them up takes two passes, first over the track
 * pieces and then over the rail lines without a piece, and both end in the same placement of bars.
 * A stand-up begins by taking down what stands, so a repeat replaces the boxes instead of doubling
 * them.
 */
#include "platform/track/TrackSupports.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Environment.h"
#include "platform/render/TrackRenderer.h"
#include "platform/track/RailLine.h"
#include "platform/track/SupportLayout.h"
#include "platform/track/TrackPiece.h"

namespace cc {

namespace {

// The ground the window stands the supports on.
float groundHeightOf(const World& world) {
  const Environment* environment = world.findObjectOfType<Environment>(true);
  return environment ? environment->terrainHeight : EnvironmentLook{}.terrainHeight;
}

}  // namespace

void TrackSupports::describe(ClassBuilder<TrackSupports>& c) {
  c.property("barCount", &TrackSupports::barCount);
}

void TrackSupports::start() {
  // Until this is set, onEnable leaves the standing up to start(); afterwards each re-enable
  // stands the columns again.
  started_ = true;
  standColumns();
}

void TrackSupports::onEnable() {
  if (started_) standColumns();
}

void TrackSupports::onDisable() {
  takeDown();
}

void TrackSupports::standColumns() {
  takeDown();
  const float ground = groundHeightOf(world());
  for (const TrackPiece* piece : world().findObjectsOfType<TrackPiece>()) {
    // A piece without a look of its own is drawn with the default one.
    const TrackRenderer* style = piece->gameObject().getComponent<TrackRenderer>();
    // Only a look with its supports switched off skips a piece; a piece without one gets the
    // default spacing.
    if (style && !style->supports) continue;
    const float spacing = style ? style->supportSpacing : kDefaultSupportSpacing;
    standColumnsAlong(sampleRails(piece->geometry(), kRailSampleStep), spacing, ground);
  }
  for (const TrackRenderer* style : world().findObjectsOfType<TrackRenderer>()) {
    // A line needs two points to run anywhere, and a renderer on a piece's own object was dealt
    // with in the first loop.
    if (style->path().size() < 2 || style->gameObject().getComponent<TrackPiece>()) continue;
    if (style->supports) standColumnsAlong(style->path(), style->supportSpacing, ground);
  }
}

void TrackSupports::standColumnsAlong(const std::vector<RailPoint>& line, float spacing,
                                      float groundHeight) {
  PhysicsSystem* physics = world().findSystem<PhysicsSystem>();
  if (!physics) return;
  for (const SupportPlacement& support : placeSupports(line, spacing, groundHeight)) {
    for (const SupportBar& bar : barsOf(support)) {
      ShapeSetup shape;
      shape.kind = ShapeKind::Box;
      // A bar 6 m long with radius 0.2 gives halves of 0.2, 3 and 0.2, a box that just encloses
      // the round bar.
      shape.halfExtents = {bar.radius, glm::length(bar.to - bar.from) * 0.5f, bar.radius};
      Pose pose;
      pose.position = 0.5f * (bar.from + bar.to);
      // The box's long axis, y, along the bar.
      pose.rotation = glm::rotation(axis::up, glm::normalize(bar.to - bar.from));
      bars_.push_back(physics->addFixture(shape, pose, CollisionLayer::WreckScenery));
    }
  }
}

void TrackSupports::takeDown() {
  if (PhysicsSystem* physics = world().findSystem<PhysicsSystem>()) {
    for (BodyId bar : bars_) physics->removeFixture(bar);
  }
  // Cleared even when there is no physics system, so stale ids are not used later.
  bars_.clear();
}

}  // namespace cc
