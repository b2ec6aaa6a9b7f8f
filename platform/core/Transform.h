#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Math.h"

namespace cc {

class GameObject;

// Position, rotation and scale of a scene object, local to its parent. World
// values are computed through the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& position) { localPosition_ = position; }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& rotation) { localRotation_ = glm::normalize(rotation); }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& scale) { localScale_ = scale; }
  glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = quatFromEuler(degrees); }

  glm::vec3 position() const;
  void setPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void setRotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  // Scale of the whole chain, assuming no skew.
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * axis::forward; }
  glm::vec3 up() const { return rotation() * axis::up; }
  glm::vec3 right() const { return rotation() * axis::right; }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

  // Turns the forward axis towards a world point, up axis towards `up`.
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& up = axis::up);

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

 private:
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace cc
