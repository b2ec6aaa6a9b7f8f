#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/Batch.h"

namespace cc {

class StaticGeometry;
struct EnvironmentLook;
struct RenderStats;
struct StaticSelection;

inline constexpr int kShadowMapSize = 1024;

// A depth texture the sun's view is drawn into, and its framebuffer.
struct ShadowMap {
  GLuint texture = 0;
  GLuint framebuffer = 0;

  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();
  bool create();
};

// Texels of a shadow map, left bottom inclusive, right top exclusive.
struct TexelRect {
  glm::ivec2 low{0};
  glm::ivec2 high{0};

  static TexelRect whole() { return {glm::ivec2(0), glm::ivec2(kShadowMapSize)}; }
  bool empty() const { return high.x <= low.x || high.y <= low.y; }
  TexelRect joined(const TexelRect& other) const;
};

// Static geometry that casts shadows, with what of it the sun sees.
struct StaticCaster {
  const StaticGeometry& geometry;
  const StaticSelection& seen;
};

// The sun's shadows. What keeps still (the still shapes and the static
// geometry) is drawn into a map of its own only when it changes or the view
// moves on; each frame the moving things are added to a copy of it, and
// that copy is brought back only where it differs from the still one.
class ShadowPass {
 public:
  ShadowPass() = default;
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;
  ~ShadowPass();

  bool init(std::string& error);
  // False when the maps could not be made: the world is then drawn without
  // shadows, only flatter.
  bool createMaps();
  bool available() const { return stillMap_.framebuffer != 0; }

  // The sun's view to use this frame: the one the still shadows were drawn
  // for while the camera stays near it, else a new one (and new still
  // shadows).
  glm::mat4 chooseView(const EnvironmentLook& look, const glm::vec3& eye, const glm::vec3& forward);

  // Draws the shadows; returns the map the lit pass reads: the still one, or
  // a copy of it with the moving things added.
  const ShadowMap& draw(const glm::mat4& lightViewProjection,
                        const std::vector<StillShape>& stillShapes, const Batch& moving,
                        const std::vector<StaticCaster>& statics, RenderStats& stats);

  // The still shadows are drawn again at the next frame (what they were
  // drawn from is gone).
  void forgetStill() { stillMapValid_ = false; }

  // How far along its normal a surface looks its shadow up, for the reach
  // the map covers now.
  float normalOffset() const;

 private:
  void beginDepthPass(const ShadowMap& map, const glm::mat4& lightViewProjection);
  void copyStillShadows();
  uint64_t stillSignatureNow(const std::vector<StillShape>& stillShapes,
                             const std::vector<StaticCaster>& statics) const;

  gl::Program depth_;
  gl::Program depthCopy_;
  GLuint emptyVao_ = 0;
  // Reads a shadow map's depths as they are, without comparing.
  GLuint plainDepthSampler_ = 0;

  ShadowMap stillMap_;
  ShadowMap frameMap_;
  // Where the frame's map differs from the still one: only there is it
  // brought back before the moving things are drawn again.
  TexelRect frameMapChanged_ = TexelRect::whole();
  bool stillMapValid_ = false;
  uint64_t stillSignature_ = 0;
  glm::vec3 stillFocus_{0.0f};
  float stillReach_ = 0.0f;
  glm::mat4 stillMatrix_{1.0f};
  gl::StreamMesh stillMesh_;
  gl::StreamMesh movingMesh_;
};

}  // namespace cc
