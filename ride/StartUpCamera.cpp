#include "ride/StartUpCamera.h"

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
  if (camera && from) camera->transform().setPosition(from->transform().position());
  flyTo(kStartUpFlightSeconds);
}

void StartUpCamera::lateUpdate() {
  GameObject* looked = target.get();
  if (!looked) {
    if (missingTarget_.firstTime()) reportMissing("target");
    return;
  }
  const Transform& aim = looked->transform();
  transform().lookAt(aim.position(), aim.up());
}

void StartUpCamera::ParkingCamera() {
  flyTo(kParkingFlightSeconds);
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
