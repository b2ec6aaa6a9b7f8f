/*
 * Each frame it works out a goal from the target's own up and forward axes, so the goal banks and
 * pitches with the target, then takes one limited step there and turns to face it.
 */
#include "ride/SmoothFollowNew.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace cc {

void SmoothFollowNew::describe(ClassBuilder<SmoothFollowNew>& c) {
  c.field("target", &SmoothFollowNew::target)
      .field("distance", &SmoothFollowNew::distance)
      .field("height", &SmoothFollowNew::height)
      .field("positionDamping", &SmoothFollowNew::positionDamping)
      .field("rotationDamping", &SmoothFollowNew::rotationDamping);
}

void SmoothFollowNew::update() {
  GameObject* followed = target.get();
  if (!followed) {
    // Says so once and steps aside rather than filling the log every frame.
    log().error("No target is set in the SmoothFollow Script attached to " + gameObject().name());
    setEnabled(false);
    return;
  }
  const Transform& aim = followed->transform();
  Transform& camera = transform();
  const glm::vec3 wanted = aim.position() + aim.up() * height - aim.forward() * distance;
  // A speed in units per second times the frame time: at the default 6 and a 0.02 s frame, the
  // camera moves at most 0.12 units, however far off the goal is.
  const float step = positionDamping * static_cast<float>(world().time().deltaTime());
  camera.setPosition(moveTowards(camera.position(), wanted, step));
  camera.lookAt(aim.position(), aim.up());
}

}  // namespace cc
