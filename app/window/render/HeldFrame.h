#pragma once

#include <glm/vec2.hpp>

#include "app/window/gl/Gl.h"

namespace cc {

// A copy of a frame as it was drawn, to show again while the next scene's
// first frame is still being made: the picture stays and the frames keep
// coming.
class HeldFrame {
 public:
  HeldFrame() = default;
  HeldFrame(const HeldFrame&) = delete;
  HeldFrame& operator=(const HeldFrame&) = delete;
  ~HeldFrame();

  // Copies the window's frame drawn so far (`size` pixels).
  void keep(const glm::ivec2& size);
  void forget() { kept_ = false; }
  bool holds(const glm::ivec2& size) const { return kept_ && size == size_; }
  // The kept frame's lower left `size` pixels over the window's frame being
  // drawn (the whole of it at the kept size).
  void show(const glm::ivec2& size) const;

 private:
  bool make(const glm::ivec2& size);

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  glm::ivec2 size_{0};
  bool kept_ = false;
};

}  // namespace cc
