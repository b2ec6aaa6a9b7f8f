#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace cc {

// A ray into the world: where the player's pointer points.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Distance along the ray (in units of its direction's length) to where it
// enters the box, or null when it misses. A ray starting inside hits at 0.
std::optional<float> rayHitsBox(const Ray& ray, const glm::vec3& center,
                                const glm::vec3& halfExtents);
std::optional<float> rayHitsSphere(const Ray& ray, const glm::vec3& center, float radius);

// The same for a box in a frame of its own (`localToWorld` may rotate, move
// and scale it). The distance is measured along the world ray.
std::optional<float> rayHitsBoxIn(const Ray& ray, const glm::mat4& localToWorld,
                                  const glm::vec3& center, const glm::vec3& halfExtents);

// The ray from a camera through a point of the screen. `pointer` is in
// normalised device coordinates (-1..1, y up); the matrices are the camera's.
Ray rayThroughScreen(const glm::vec2& pointer, const glm::mat4& view, const glm::mat4& projection);

}  // namespace cc
