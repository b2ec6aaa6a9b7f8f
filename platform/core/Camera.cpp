/*
 * Makes the lens settings and depth readable and writable by name; clearColor isn't described.
 */
#include "platform/core/Camera.h"

namespace cc {

void Camera::describe(ClassBuilder<Camera>& c) {
  c.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth);
}

}  // namespace cc
