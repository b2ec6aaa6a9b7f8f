/*
 * Works out the matrix each object is drawn with, placing interpolated bodies between physics
 * steps and carrying their children along. prepare has to run before a frame's matrixOf calls,
 * because the cached matrices are reused until it clears them.
 */
#include "app/window/render/DrawnPoses.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

void DrawnPoses::prepare(World& scene) {
  matrices_.clear();
  physics_ = nullptr;
  const auto* system = scene.findSystem<PhysicsSystem>();
  if (!system) return;
  // One interpolating body is enough to keep physics_ set; with none, matrixOf returns plain
  // transforms and skips the cache.
  for (const Rigidbody* body : scene.findObjectsOfType<Rigidbody>()) {
    if (body->interpolation != RigidbodyInterpolation::None) {
      physics_ = system;
      break;
    }
  }
  stepFraction_ = static_cast<float>(scene.time().fixedStepFraction());
}

glm::mat4 DrawnPoses::matrixOf(const GameObject& object) {
  if (!physics_) return object.transform().localToWorld();
  const auto known = matrices_.find(object.id());
  if (known != matrices_.end()) return known->second;
  glm::mat4 matrix;
  const Rigidbody* body = object.getComponent<Rigidbody>();
  if (body && body->isActiveAndEnabled() && body->interpolation != RigidbodyInterpolation::None) {
    const Pose pose = physics_->interpolatedPose(*body, stepFraction_);
    matrix = glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation) *
             glm::scale(glm::mat4(1.0f), object.transform().lossyScale());
  } else if (const GameObject* parent = object.parent()) {
    // Building on the parent's drawn matrix, not its transform, makes children follow an
    // interpolated ancestor.
    matrix = matrixOf(*parent) * object.transform().localMatrix();
  } else {
    matrix = object.transform().localMatrix();
  }
  matrices_.emplace(object.id(), matrix);
  return matrix;
}

}  // namespace cc
