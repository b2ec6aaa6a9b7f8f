#pragma once

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/RenderStats.h"

namespace cc {

class World;

// The live particles of every ParticleEmitter (sparks, dust), drawn after
// the lit world and the sky as squares turned to face the camera: blended
// over the world without hiding each other, in one draw call. Sparks add
// their light, stretched along the way they fly; dust lies over what is
// behind it, the farthest drawn first.
class ParticlePass {
 public:
  // Beyond this many the nearest are drawn: what a software renderer
  // fills in a frame with room to spare.
  static constexpr size_t kMostDrawn = 512;

  bool init(std::string& error);
  // `eye` and `rotation` are the camera's; the depth of the world drawn
  // before hides what lies behind it.
  void draw(World& scene, const glm::mat4& viewProjection, const glm::vec3& eye,
            const glm::quat& rotation, RenderStats& stats);

  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec2 corner{0.0f};  // -1..1 across the square
    glm::vec4 color{1.0f};   // opacity in w
    float glow = 0.0f;
  };

 private:
  struct Seen {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float glow;
    float distance;
  };

  // The squares, refilled every frame; their indices are made once, for
  // the most that are ever drawn.
  class Squares : public gl::IndexedMesh {
   public:
    Squares();
    void fill(const std::vector<Vertex>& vertices);
  };

  void gather(World& scene, const glm::vec3& eye);
  void build(const glm::quat& rotation);

  gl::Program program_;
  Squares squares_;
  std::vector<Seen> seen_;
  std::vector<Vertex> vertices_;
};

}  // namespace cc
