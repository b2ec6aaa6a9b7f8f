#pragma once

#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameObject;

// The flight camera: at level start it flies the main camera in from one
// scene point to another while looking at the cart; at a station stop and
// when parking it flies back to that second point.
class StartUpCamera : public Component {
  CC_COMPONENT(StartUpCamera)
 public:
  static void describe(ClassBuilder<StartUpCamera>& c);

  Ref<GameObject> fromPos;
  Ref<GameObject> toPos;
  Ref<GameObject> target;

  void start() override;
  // After the frame's tweens have moved the camera, so that it aims from where
  // it is drawn.
  void lateUpdate() override;

  void ParkingCamera();

 private:
  void flyTo(double seconds);

  ReportOnce missingTarget_;
};

}  // namespace cc
