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
  // The kept frame over the whole of the window's frame being drawn.
  void show() const;
  // Copying a frame out and back is prepared by the driver at its first use,
  // which can take a frame's time: done ahead on the corner pixel of the
  // window's frame (`size` pixels), which is left as it was. Out only, or
  // `andBack`. Keeps nothing.
  void rehearse(const glm::ivec2& size, bool andBack);

 private:
  bool make(const glm::ivec2& size);

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  glm::ivec2 size_{0};
  bool kept_ = false;
};

}  // namespace cc
