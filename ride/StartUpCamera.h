#pragma once

#include <glm/vec3.hpp>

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
  void followRollingTrain();

  // The stop shot's own flight: the train still rolls on into the station or
  // the car park, so each frame eases from where the shot began towards where
  // the end point is now.
  bool followingStop_ = false;
  double stopShotSeconds_ = 0.0;
  glm::vec3 stopShotFrom_{0.0f};
  ReportOnce missingTarget_;
};

}  // namespace cc
