#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "app/window/render/RenderStats.h"

namespace cc {

class Camera;
class GameObject;
class Pictures;
class Workers;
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

// The enabled camera with the highest depth, or none.
const Camera* viewingCamera(World& scene);
// What that camera sees in a viewport of this size; not valid without one.
CameraView cameraViewOf(World& scene, const glm::ivec2& viewport);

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

  // `workers`, when given, make the level's rails when they are made again.
  bool init(std::string& error, Workers* workers = nullptr);
  void setShadows(bool on);
  // The world's shaders prepared ahead, a little on each frame that shows
  // no world (see Rehearsal). Off by default.
  void rehearseShaders(bool on);

  // What the last draw() did.
  enum class Outcome {
    // Nothing of the world shows: no camera, or a screen covers it all.
    NoWorld,
    Drawn,
    // Nothing drawn: a new scene's scenery is being made on the workers, and
    // the frame before it should be shown again.
    Held,
  };

  // Draws into the bound framebuffer of `viewport` pixels. A scene without a
  // camera gets a plain backdrop; `covered` skips the 3D (an opaque screen
  // lies over all of it) but still finds the camera. `mayHold`: the frame
  // before can be shown again, so a new scene's scenery may be made in the
  // background rather than all in this frame.
  CameraView draw(World& world, const glm::ivec2& viewport, Pictures& pictures, bool covered,
                  bool mayHold = false);
  Outcome outcome() const;

  // A studio photograph of the named object and its children (a coaster car
  // in the garage list), taken once per object; null when there is no such
  // object.
  const gl::Texture* photograph(World& world, std::string_view subject, Pictures& pictures);

  const Stats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Workers* workers_ = nullptr;
  Stats stats_;
};

}  // namespace cc
