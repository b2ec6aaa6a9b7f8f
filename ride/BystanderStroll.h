#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace cc {

// A bystander on a platform plays its walking animation all level long
// (Characters leaves it where it stands); this gives the walk somewhere to
// go: up and down a lane of the platform, turning at each end, so that the
// people who stay behind read as people out for a stroll and not as
// passengers stuck beside the train. Purely for the look: it moves only its
// own figure, in game time (so it stands still with the ride held), and
// stops for good once the figure is no longer on its feet (thrown by a crash,
// or taken along by anything).
class BystanderStroll : public Component {
  CC_COMPONENT(BystanderStroll)
 public:
  static void describe(ClassBuilder<BystanderStroll>& c);

  // The lane's two ends, in the world; the walk starts towards `to`.
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f, 0.0f, 1.0f};
  // An easy stroll, in metres per second.
  float speed = 1.1f;

  void update() override;

  bool strolling() const { return strolling_; }

 private:
  bool stillOnItsFeet() const;
  void faceAlong(const glm::vec3& direction);

  bool towardsTo_ = true;
  bool strolling_ = true;
};

}  // namespace cc
