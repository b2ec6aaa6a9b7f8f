#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "app/window/gl/GlObjects.h"

namespace cc {

class Batch;
class Pictures;
class StaticGeometry;
struct EnvironmentLook;
struct RenderStats;
struct ShadowMap;
struct StaticSelection;

// How the lit pass lights the frame: the scene's look, the eye, and the
// sun's shadows (none for a studio photograph).
struct Lighting {
  const EnvironmentLook& look;
  glm::vec3 eye{0.0f};
  const ShadowMap* shadowMap = nullptr;
  glm::mat4 shadowMatrix{1.0f};
  float shadowNormalOffset = 0.0f;
  glm::mat4 viewProjection{1.0f};
};

// What the lit pass draws: the frame's batches, plain and with pictures,
// and the static scenery and rails with what of them the camera sees.
struct LitScene {
  const Batch& plain;
  const Batch& pictured;
  const StaticGeometry& scenery;
  const StaticSelection& scenerySeen;
  const StaticGeometry& tracks;
  const StaticSelection& tracksSeen;
};

// The lit pass over everything the camera sees, with the world's shaders in
// their shadowed and unshadowed forms.
class LitPass {
 public:
  bool init(std::string& error);
  void draw(const Lighting& lighting, const LitScene& scene, Pictures& pictures,
            RenderStats& stats);

 private:
  void setLighting(gl::Program& program, const Lighting& lighting);
  void makeDetail();

  // Each of the world's shaders with the sun's shadows ([kShadowed]) and
  // without them.
  std::array<gl::Program, 2> world_;
  std::array<gl::Program, 2> worldSoft_;
  std::array<gl::Program, 2> worldPictured_;
  std::array<gl::Program, 2> worldMatte_;
  // The ground's grain (see groundDetailPixels).
  gl::Texture detail_;
  gl::StreamMesh plainMesh_;
  gl::StreamMesh picturedMesh_;
};

}  // namespace cc
