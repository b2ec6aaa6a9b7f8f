/*
 * Trails the target from behind, easing heading and height separately while the horizontal
 * distance stays fixed. Each late update reads the camera's present pose, places it anew and then
 * aims it.
 */
#include "ride/SmoothFollow2.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace cc {

void SmoothFollow2::describe(ClassBuilder<SmoothFollow2>& c) {
  c.field("target", &SmoothFollow2::target)
      .field("distance", &SmoothFollow2::distance)
      .field("height", &SmoothFollow2::height)
      .field("heightDamping", &SmoothFollow2::heightDamping)
      .field("rotationDamping", &SmoothFollow2::rotationDamping);
}

// A scene may leave this camera without a target until it has one to follow.
void SmoothFollow2::lateUpdate() {
  GameObject* followed = target.get();
  if (!followed) return;
  const Transform& aim = followed->transform();
  Transform& camera = transform();
  const float frame = static_cast<float>(world().time().deltaTime());

  const float heading =
      lerpAngle(camera.eulerAngles().y, aim.eulerAngles().y, rotationDamping * frame);
  const float y =
      lerpClamped(camera.position().y, aim.position().y + height, heightDamping * frame);

  // Built from the heading alone, so the target's pitch and roll never tilt the offset.
  const glm::vec3 behind = quatFromEuler(glm::vec3(0.0f, heading, 0.0f)) * axis::forward;
  glm::vec3 position = aim.position() - behind * distance;
  // Replaces the target's own height with the eased one.
  position.y = y;
  camera.setPosition(position);
  // Must follow the move, since the aim depends on where the camera now stands.
  camera.lookAt(aim.position());
}

}  // namespace cc
