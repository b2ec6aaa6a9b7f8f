/*
 * Derives world placement from local values by recursing up the parent chain; nothing is cached,
 * so each world query walks to the root again. Setters for world values go the other way: they
 * undo the parent's placement and store just the local result.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace cc {

Transform* Transform::parent() const {
  GameObject* parentObject = owner_.parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

glm::mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& position) {
  const Transform* p = parent();
  // Needs an invertible parent matrix, so no scale in the chain above may be zero.
  localPosition_ = p ? p->inverseTransformPoint(position) : position;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  // Normalizing at each level keeps rounding errors from building up along deep chains.
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const glm::quat& rotation) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
  const glm::vec3 direction = worldPoint - position();
  // A point this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  setRotation(lookRotation(direction, up));
}

}  // namespace cc
