#pragma once

#include <glm/mat4x4.hpp>
#include <string>

#include "app/window/gl/GlObjects.h"

namespace cc {

struct EnvironmentLook;

// The sky behind the world: the scene's sky colours and fog towards the
// horizon, the sun, drifting clouds, and stars where the sky overhead is
// dark. Drawn last, only where nothing else was.
class SkyPainter {
 public:
  SkyPainter() = default;
  SkyPainter(const SkyPainter&) = delete;
  SkyPainter& operator=(const SkyPainter&) = delete;
  ~SkyPainter();

  bool init(std::string& error);
  // The procedural cloud cover the sky shader drifts over the sky.
  void makeClouds();
  void draw(const EnvironmentLook& look, const glm::mat4& view, const glm::mat4& projection,
            float clock);

 private:
  gl::Program sky_;
  gl::Program starrySky_;
  gl::Texture clouds_;
  GLuint emptyVao_ = 0;
};

}  // namespace cc
