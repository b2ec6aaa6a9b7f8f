#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TrackRenderer.h"

namespace cc {

// The supports under a level's track as the physics knows them: a static box
// round every column and brace the window draws (the same placement, see
// placeSupports and barsOf), in the wreck-only layer. A car that has come off the rails
// hits them and its debris bounces off them; cars on the rails, the other
// cart, trigger volumes and taps never find them. They are stood up when the
// component starts, for every track piece and every line of scenery track
// the scene holds, and taken down when it is disabled.
class TrackSupports : public Component {
  CC_COMPONENT(TrackSupports)
 public:
  static void describe(ClassBuilder<TrackSupports>& c);

  void start() override;
  void onEnable() override;
  void onDisable() override;

  // The columns and braces standing, each one box.
  int barCount() const { return static_cast<int>(bars_.size()); }

 private:
  void standColumns();
  void standColumnsAlong(const std::vector<RailPoint>& line, float spacing, float groundHeight);
  void takeDown();

  std::vector<BodyId> bars_;
  bool started_ = false;
};

}  // namespace cc
