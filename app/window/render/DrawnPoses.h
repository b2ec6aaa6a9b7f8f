#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <map>

namespace cc {

class GameObject;
class PhysicsSystem;
class World;

// Where objects are drawn this frame: at their transforms, except that
// bodies that ask for it (and everything they carry) are drawn between
// physics steps.
class DrawnPoses {
 public:
  // Reads the frame's place between physics steps; forgets last frame's.
  void prepare(World& scene);
  // Transforms only, as for a studio photograph.
  void forget() { physics_ = nullptr; }
  glm::mat4 matrixOf(const GameObject& object);

 private:
  const PhysicsSystem* physics_ = nullptr;
  float stepFraction_ = 0.0f;
  std::map<uint64_t, glm::mat4> matrices_;
};

}  // namespace cc
