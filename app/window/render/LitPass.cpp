/*
 * Draws the world's lit geometry in one pass. init builds the shader variants and the grain
 * texture and must succeed before draw. draw binds the shared textures, then goes through streamed
 * plain shapes, rails, pictured things and ground, switching programs between them. Rails and
 * ground come already split into shadowed and unshadowed parts, so that pieces without shadows use
 * the program without them.
 */
#include "app/window/render/LitPass.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/Batch.h"
#include "app/window/render/FrameSight.h"
#include "app/window/render/GroundDetail.h"
#include "app/window/render/ShadowPass.h"
#include "app/window/render/StaticGeometry.h"
#include "app/window/render/StaticSelection.h"
#include "app/window/render/WorldShaders.h"
#include "app/window/ui/Pictures.h"
#include "platform/render/Environment.h"

namespace cc {

namespace {

// The world's shaders with the sun's shadows, and without.
constexpr int kShadowed = 0;
// These two values also index the program arrays, so they must stay 0 and 1.
constexpr int kUnshadowed = 1;

}  // namespace

bool LitPass::init(std::string& error) {
  const auto build = [&](std::array<gl::Program, 2>& programs, const std::string& kind) {
    for (int shading : {kShadowed, kUnshadowed}) {
      // GLSL wants the version line ahead of all other code, so the defines go in after it and
      // before the shared source.
      const std::string head =
          "#version 330 core\n" + kind + (shading == kUnshadowed ? "#define UNSHADOWED 1\n" : "");
      if (!programs[shading].build(head + shaders::kWorldVertex, head + shaders::kWorldFragment,
                                   error)) {
        return false;
      }
    }
    return true;
  };
  // Four kinds in two shadings make eight programs. The first failure stops the chain with its
  // message in error, and the grain texture is not made.
  if (!build(world_, "") || !build(worldSoft_, "#define SOFT 1\n") ||
      !build(worldPictured_, "#define PICTURES 1\n") || !build(worldMatte_, "#define MATTE 1\n")) {
    return false;
  }
  makeDetail();
  return true;
}

void LitPass::makeDetail() {
  constexpr int kDetailSize = 256;
  std::vector<uint8_t> pixels = groundDetailPixels(kDetailSize);
  detail_.upload(kDetailSize, kDetailSize, 1, pixels.data(), true, true);
  // Mipmaps keep the grain from glittering in the distance; the nearest
  // texel of the nearest of them is enough for grain, and a single read.
  glBindTexture(GL_TEXTURE_2D, detail_.id());
  // Runs 256, 128 and so on down to 1, filling levels 1 to 8. The chain has to reach 1 by 1, or
  // the texture is incomplete under a mipmap filter. halved needs the old size, so size is divided
  // after it.
  for (int level = 1, size = kDetailSize; size > 1; ++level) {
    pixels = halved(pixels, size);
    size /= 2;
    glTexImage2D(GL_TEXTURE_2D, level, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void LitPass::setLighting(gl::Program& program, const Lighting& lighting) {
  const EnvironmentLook& look = lighting.look;
  program.use();
  program.set("uViewProjection", lighting.viewProjection);
  program.set("uSunDirection", toSun(look));
  program.set("uSunColor", look.sunColor);
  program.set("uSkyLight", look.skyLight);
  program.set("uGroundLight", look.groundLight);
  program.set("uFogColor", look.fogColor);
  // Keeps the fog's end at least one unit past its start, so the range has a width: 50 and 50
  // become 50 and 51.
  program.set("uFog", glm::vec2(look.fogStart, std::max(look.fogEnd, look.fogStart + 1.0f)));
  program.set("uEye", lighting.eye);
  // The sampler numbers 0, 1 and 2 are texture units and must match the ones draw binds.
  program.set("uPictures", 0);
  program.set("uShadowMap", 1);
  // From world space to the shadow map's 0..1 texture and depth range.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  // Halving comes first, then the shift: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and then
  // 1.
  program.set("uShadowMatrix", toTexture * lighting.shadowMatrix);
  program.set("uShadowNormalOffset", lighting.shadowNormalOffset);
  program.set("uShadowTexel", 1.0f / static_cast<float>(kShadowMapSize));
  program.set("uDetail", 2);
}

void LitPass::draw(const Lighting& lighting, const LitScene& scene, Pictures& pictures,
                   RenderStats& stats) {
  const bool useShadows = lighting.shadowMap != nullptr;
  pictures.atlas().bind(0);
  detail_.bind(2);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, useShadows ? lighting.shadowMap->texture : 0);
  const int shading = useShadows ? kShadowed : kUnshadowed;
  // Uniforms belong to one program, so each program used needs its own call before drawing. The
  // call also makes it the current one.
  const auto light = [&](gl::Program& program) { setLighting(program, lighting); };
  light(worldSoft_[shading]);
  const size_t plainTriangles = scene.plain.upload(plainMesh_);
  drawStream(plainMesh_, plainTriangles, stats);
  handOver();
  // Meshes made once carry no glow and no picture.
  glVertexAttrib1f(4, 0.0f);
  glVertexAttrib4f(5, 0.0f, 0.0f, 0.0f, 0.0f);
  // The rails and the pictured things before the ground: the ground's
  // pixels behind them are then turned away by the depth test instead of
  // being shaded and drawn over.
  const StaticSelection& rails = scene.tracksSeen;
  light(world_[shading]);
  drawStatic(scene.tracks, rails.lit, rails.litTriangles, stats);
  // Even with a shadow map, rails sorted as unshadowed are drawn with the program that leaves
  // shadows out.
  if (!rails.litUnshadowed.empty()) {
    light(world_[kUnshadowed]);
    drawStatic(scene.tracks, rails.litUnshadowed, rails.litUnshadowedTriangles, stats);
  }
  if (!scene.pictured.empty()) {
    light(worldPictured_[shading]);
    const size_t picturedTriangles = scene.pictured.upload(picturedMesh_);
    drawStream(picturedMesh_, picturedTriangles, stats);
    glVertexAttrib1f(4, 0.0f);
    glVertexAttrib4f(5, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  handOver();
  const StaticSelection& ground = scene.scenerySeen;
  if (!ground.lit.empty()) {
    light(worldMatte_[kShadowed]);
    drawStatic(scene.scenery, ground.lit, ground.litTriangles, stats);
  }
  if (!ground.litUnshadowed.empty()) {
    light(worldMatte_[kUnshadowed]);
    drawStatic(scene.scenery, ground.litUnshadowed, ground.litUnshadowedTriangles, stats);
  }
}

}  // namespace cc
