#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "app/window/render/MeshData.h"

namespace cc {

// Turns in degrees about x, then y, then z, as a model's parts are posed.
glm::mat4 turned(const glm::vec3& degrees);

// Builds a model out of solids placed in its own frame (x right, y up, z
// forward, metres). Fine kits round their solids with more sides; coarse
// ones, for far away and for shadows, with few.
class ModelKit {
 public:
  ModelKit(MeshData& mesh, bool coarse);

  bool coarse() const { return coarse_; }

  // Each solid fills `size` around `center`, turned by `degrees`.
  void box(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
           const glm::vec3& degrees = glm::vec3(0.0f));
  // Round solids stand along their y axis before they are turned.
  void cylinder(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                const glm::vec3& degrees = glm::vec3(0.0f));
  void cone(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
            const glm::vec3& degrees = glm::vec3(0.0f));
  void ball(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
            const glm::vec3& degrees = glm::vec3(0.0f));
  // A prism whose ridge runs along z at the top: a gabled roof, a wedge.
  void wedge(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
             const glm::vec3& degrees = glm::vec3(0.0f));
  // A wheel turning about x: a plain disc of six sides, as small as it is.
  void wheel(const glm::vec3& center, float diameter, float width, const glm::vec3& color);
  // A round bar from one point to another.
  void bar(const glm::vec3& from, const glm::vec3& to, float radius, const glm::vec3& color);
  // A bent tube through points (a lap bar, a hoop), the same width all along.
  void tube(const std::vector<glm::vec3>& points, float radius, const glm::vec3& color);
  // A lumpy ball: a rock, a bush, a crown of leaves. `seed` shapes it.
  void lump(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color, int seed,
            float roughness);

 private:
  void place(const MeshData& unit, const glm::vec3& center, const glm::vec3& size,
             const glm::vec3& color, const glm::vec3& degrees);

  MeshData& mesh_;
  bool coarse_;
};

// Darkens a model's corners towards its foot and in its hollows, as the sky's
// light reaches them less: `groundY` is where it stands, `reach` how high the
// darkening climbs.
void shadeTowardsGround(MeshData& mesh, float groundY, float reach, float strength);

}  // namespace cc
