#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "ride/SmoothFollow.h"
#include "state/SceneNames.h"
#include "tests/support/WorldFixture.h"

namespace cc::test {

// A world with a cart pivot and a camera, no scene around them: enough to
// watch a camera law frame by frame.
class CameraRig : public WorldHarness {
 public:
  CameraRig() {
    registerClass<SmoothFollow>();
    launch();
    pivot_ = &world().createObject("pivot");
    camera_ = &world().createObject("Main Camera");
    camera_->setTag(tags::kMainCamera);
  }

  GameObject& pivot() { return *pivot_; }
  GameObject& camera() { return *camera_; }
  Transform& cameraTransform() { return camera_->transform(); }

  // How far the camera's view is off the direction to a point, in degrees.
  float degreesOffAim(const glm::vec3& point) {
    const glm::vec3 toPoint = glm::normalize(point - cameraTransform().position());
    const float cosine = glm::clamp(glm::dot(cameraTransform().forward(), toPoint), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
  }

 private:
  GameObject* pivot_ = nullptr;
  GameObject* camera_ = nullptr;
};

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace cc::test
