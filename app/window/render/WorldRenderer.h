#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "app/window/render/RenderStats.h"

namespace cc {

class GameObject;
class Pictures;
class World;
namespace gl {
class Texture;
}

// The view the world was last drawn from: what the pointer's taps are cast
// through.
struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  bool valid = false;
};

// Draws the 3D world from its data: the sky, the ground and its scenery, the
// ShapeRenderers and primitive-tagged objects, the rails of every track
// piece, and a posed figure for every Animator, lit by the scene's
// Environment with the sun's shadows, seen through the enabled camera with the
// highest depth.
class WorldRenderer {
 public:
  using Stats = RenderStats;

  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool init(std::string& error);
  void setShadows(bool on);

  // Draws into the bound framebuffer of `viewport` pixels. A scene without a
  // camera gets a plain backdrop; `covered` skips the 3D (an opaque screen
  // lies over all of it) but still finds the camera.
  CameraView draw(World& world, const glm::ivec2& viewport, Pictures& pictures, bool covered);

  // A studio photograph of the named object and its children (a coaster car
  // in the garage list), taken once per object; null when there is no such
  // object.
  const gl::Texture* photograph(World& world, std::string_view subject, Pictures& pictures);

  const Stats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Stats stats_;
};

}  // namespace cc
