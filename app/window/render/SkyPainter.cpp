/*
 * Compiles one fragment source into two programs, with and without the STARS define, and picks
 * between them each frame by how dark the zenith colour is. No vertex buffer is involved: one
 * triangle is drawn from an empty vertex array. init() and makeClouds() must both have run before
 * draw() has its programs, vertex array and cloud texture.
 */
#include "app/window/render/SkyPainter.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <vector>

#include "app/window/render/FrameSight.h"
#include "app/window/render/WorldShaders.h"
#include "app/window/ui/PictureArt.h"
#include "platform/render/Environment.h"

namespace cc {

SkyPainter::~SkyPainter() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SkyPainter::init(std::string& error) {
  const std::string version = "#version 330 core\n";
  if (!sky_.build(shaders::kSkyVertex, version + shaders::kSkyFragment, error) ||
      !starrySky_.build(shaders::kSkyVertex, version + "#define STARS 1\n" + shaders::kSkyFragment,
                        error)) {
    return false;
  }
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SkyPainter::makeClouds() {
  const std::vector<uint8_t> cover = drawCloudCover(256, 3);
  clouds_.upload(256, 256, 1, cover.data(), true, true);
}

void SkyPainter::draw(const EnvironmentLook& look, const glm::mat4& view,
                      const glm::mat4& projection, float clock) {
  glm::mat4 rotation = view;
  // Without the view's translation the sky turns with the camera but never shifts as it moves.
  rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  // How dark the sky is overhead decides how many stars show.
  const float brightness = glm::dot(look.skyTopColor, glm::vec3(0.299f, 0.587f, 0.114f));
  // Stars fade in between brightness 0.16 (none) and 0.06 (full): 0.11 gives 0.5.
  const float stars = std::clamp((0.16f - brightness) / 0.1f, 0.0f, 1.0f);
  gl::Program& program = stars > 0.0f ? starrySky_ : sky_;
  program.use();
  program.set("uInverseViewRotation", glm::inverse(projection * rotation));
  program.set("uTop", look.skyTopColor);
  program.set("uHorizon", look.skyHorizonColor);
  program.set("uFogColor", look.fogColor);
  program.set("uSunDirection", toSun(look));
  program.set("uSunColor", look.sunColor);
  program.set("uClock", clock);
  program.set("uStars", stars);
  program.set("uClouds", 0);
  clouds_.bind(0);
  glEnable(GL_DEPTH_TEST);
  // A depth equal to the buffer's still passes here, which GL_LESS would refuse.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Later draws, and depth clears too, need the mask back on.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace cc
