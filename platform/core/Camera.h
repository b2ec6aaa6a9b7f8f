#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace cc {

// A camera in the scene. The window renders the view of the enabled camera
// with the highest depth (on an active object); headless keeps the model.
class Camera : public Component {
  CC_COMPONENT(Camera)
 public:
  static void describe(ClassBuilder<Camera>& c);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;
  glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};
};

}  // namespace cc
