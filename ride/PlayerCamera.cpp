#include "ride/PlayerCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace cc {

void PlayerCamera::describe(ClassBuilder<PlayerCamera>& c) {
  c.field("Player", &PlayerCamera::Player)
      .field("distance", &PlayerCamera::distance)
      .field("damping", &PlayerCamera::damping)
      .field("fromPos", &PlayerCamera::fromPos)
      .field("toPos", &PlayerCamera::toPos)
      .property("fromRot", &PlayerCamera::fromRotDegrees)
      .property("toRot", &PlayerCamera::toRotDegrees)
      .field("isFront", &PlayerCamera::isFront)
      .field("isBack", &PlayerCamera::isBack);
}

void PlayerCamera::update() {
  GameObject* player = Player.get();
  if (!player) {
    if (missingPlayer_.firstTime()) reportMissing("Player");
    return;
  }
  // The same `distance` serves as the z offset and as a roll offset in
  // degrees: the back view leans away from the followed object.
  if (isBack) follow(*player, distance, distance);
  if (isFront) follow(*player, 0.0f, 0.0f);
}

void PlayerCamera::follow(const GameObject& player, float zOffset, float rollOffset) {
  Transform& camera = transform();
  const Transform& followed = player.transform();
  const float blend = static_cast<float>(world().time().deltaTime()) * damping;

  fromPos = camera.position();
  toPos = glm::vec3(fromPos.x, fromPos.y, followed.position().z - zOffset);
  camera.setPosition(lerpClamped(fromPos, toPos, blend));

  // The blend starts from the followed object's rotation, not the camera's.
  const glm::vec3 cameraEuler = camera.eulerAngles();
  fromRot = followed.rotation();
  toRot =
      quatFromEuler(glm::vec3(cameraEuler.x, cameraEuler.y, followed.eulerAngles().z - rollOffset));
  camera.setRotation(lerpClamped(fromRot, toRot, blend));
}

glm::vec3 PlayerCamera::fromRotDegrees() const {
  return eulerFromQuat(fromRot);
}
glm::vec3 PlayerCamera::toRotDegrees() const {
  return eulerFromQuat(toRot);
}

}  // namespace cc
