/*
 * Runs two camera flights that share one end point but are driven differently. The opening flight
 * is handed to the tween system once, from start. The stop shot is begun by ParkingCamera, which
 * only notes the starting place and clears the clock; lateUpdate then moves the camera itself.
 * Aiming comes last in lateUpdate and goes on whether or not a flight is running.
 */
#include "ride/StartUpCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "state/SceneNames.h"

namespace cc {

namespace {
constexpr double kStartUpFlightSeconds = 6.0;
constexpr double kParkingFlightSeconds = 9.0;
}  // namespace

void StartUpCamera::describe(ClassBuilder<StartUpCamera>& c) {
  c.field("fromPos", &StartUpCamera::fromPos)
      .field("toPos", &StartUpCamera::toPos)
      .field("target", &StartUpCamera::target)
      .op("ParkingCamera", &StartUpCamera::ParkingCamera);
}

void StartUpCamera::start() {
  GameObject* camera = world().findWithTag(tags::kMainCamera);
  GameObject* from = require(fromPos, "fromPos");
  if (!camera) reportMissing("object tagged \"MainCamera\"");
  // Placed before the flight is asked for, so that it sets out from fromPos. Without fromPos the
  // flight still goes ahead, from wherever the camera stands.
  if (camera && from) camera->transform().setPosition(from->transform().position());
  flyTo(kStartUpFlightSeconds);
}

void StartUpCamera::lateUpdate() {
  if (followingStop_) followRollingTrain();
  GameObject* looked = target.get();
  if (!looked) {
    if (missingTarget_.firstTime()) reportMissing("target");
    return;
  }
  const Transform& aim = looked->transform();
  transform().lookAt(aim.position(), aim.up());
}

void StartUpCamera::ParkingCamera() {
  GameObject* to = require(toPos, "toPos");
  if (!to) return;
  followingStop_ = true;
  // Clock and starting place are reset together, so a second call begins a fresh flight from the
  // camera's present place.
  stopShotSeconds_ = 0.0;
  stopShotFrom_ = transform().position();
}

// The same ease as the opening flight (fast at first, settling on the end
// point), aimed at the end point's place this frame.
void StartUpCamera::followRollingTrain() {
  GameObject* to = toPos.get();
  if (!to) {
    followingStop_ = false;
    return;
  }
  stopShotSeconds_ += world().time().deltaTime();
  const double progress = std::min(stopShotSeconds_ / kParkingFlightSeconds, 1.0);
  // Halfway, at 4.5 s, this gives 1 - 2^-5, about 0.97. The curve only reaches about 0.999 at the
  // end, hence the exact 1. After that the camera stays on the end point, since followingStop_
  // remains set.
  const float eased =
      progress >= 1.0 ? 1.0f : static_cast<float>(1.0 - std::pow(2.0, -10.0 * progress));
  transform().setPosition(glm::mix(stopShotFrom_, to->transform().position(), eased));
}

// Fast at first, settling gently on the end point.
void StartUpCamera::flyTo(double seconds) {
  GameObject* camera = world().findWithTag(tags::kMainCamera);
  if (!camera) {
    reportMissing("object tagged \"MainCamera\"");
    return;
  }
  GameObject* to = require(toPos, "toPos");
  if (!to) return;
  world().system<Tweens>().move(*camera, to->transform().position(), seconds).ease(Ease::ExpoOut);
}

}  // namespace cc
