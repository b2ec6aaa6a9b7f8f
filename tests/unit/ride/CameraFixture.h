#pragma once

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "ride/SmoothFollow.h"
#include "state/SceneNames.h"

namespace cc::test {

// A world with a cart pivot and a camera, no scene around them: enough to
// watch a camera law frame by frame.
class CameraRig {
 public:
  CameraRig() {
    registerClass<SmoothFollow>();
    ClassRegistry::instance().resetAllStatics();
    world_ = std::make_unique<World>(WorldSetup{&scenes_, &store_, &services_, &log_});
    pivot_ = &world_->createObject("pivot");
    camera_ = &world_->createObject("Main Camera");
    camera_->setTag(tags::kMainCamera);
  }

  World& world() { return *world_; }
  GameObject& pivot() { return *pivot_; }
  GameObject& camera() { return *camera_; }
  Transform& cameraTransform() { return camera_->transform(); }

  void frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) world_->frame(seconds);
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const auto& line : log_.lines()) texts.push_back(line.text);
    return texts;
  }

  // How far the camera's view is off the direction to a point, in degrees.
  float degreesOffAim(const glm::vec3& point) {
    const glm::vec3 toPoint = glm::normalize(point - cameraTransform().position());
    const float cosine = glm::clamp(glm::dot(cameraTransform().forward(), toPoint), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
  }

 private:
  SceneRegistry scenes_;
  MemoryStore store_;
  HeadlessServices services_;
  Log log_;
  std::unique_ptr<World> world_;
  GameObject* pivot_ = nullptr;
  GameObject* camera_ = nullptr;
};

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace cc::test
