#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace cc {

struct EnvironmentLook;

// The six planes of a view volume, from its view-projection matrix; a
// sphere is outside when it lies wholly behind one of them.
class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const glm::mat4& m);
  bool sees(const glm::vec3& center, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};
  bool active_ = false;
};

// What this frame can see, and how big things look in it.
struct Sight {
  Frustum camera;
  Frustum sun;
  glm::vec3 eye{0.0f};
  // Screen pixels per metre of size at a metre's distance.
  float pixelsPerMetre = 600.0f;
  // How much farther than at the reference scale detail is kept.
  float detailScale = 1.0f;
  // Where the fog hides everything.
  float fogEnd = 1e9f;
  bool castShadows = false;

  // How many pixels a sphere at `center` spans on the screen.
  float pixelsAcross(const glm::vec3& center, float radius) const;
  // Whether a model in the sphere is drawn in full: once it spans a few
  // dozen pixels a player makes out a car's nose, livery and seats, however
  // far off it is or however wide the lens.
  bool showsInFull(const glm::vec3& center, float radius) const;
};

// The view matrix of an eye at `position` turned by `rotation`: the game
// looks along +z, OpenGL's eye along -z.
glm::mat4 viewOf(const glm::vec3& position, const glm::quat& rotation);

// The unit direction towards the sun (straight up when the look has none).
glm::vec3 toSun(const EnvironmentLook& look);

}  // namespace cc
