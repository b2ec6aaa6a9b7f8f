/*
 * Copies the window's colour into an offscreen renderbuffer and back again. keep marks the copy
 * valid, show does nothing without a valid one, and both need the GL context current.
 */
#include "app/window/render/HeldFrame.h"

namespace cc {

namespace {

void copyColour(GLuint from, GLuint to, const glm::ivec2& size) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

// Zero names mean that nothing was made, and then no GL call happens here.
HeldFrame::~HeldFrame() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
}

bool HeldFrame::make(const glm::ivec2& size) {
  if (framebuffer_ && size == size_) return true;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A failed size is stored as zero, so the next make tries again instead of returning early.
  size_ = complete ? size : glm::ivec2(0);
  return complete;
}

void HeldFrame::keep(const glm::ivec2& size) {
  kept_ = size.x > 0 && size.y > 0 && make(size);
  if (kept_) copyColour(0, framebuffer_, size);
}

void HeldFrame::show() const {
  if (kept_) copyColour(framebuffer_, 0, size_);
}

void HeldFrame::rehearse(const glm::ivec2& size, bool andBack) {
  // The corner copy overwrites part of a frame already held, so that frame has to be given up
  // first.
  kept_ = false;
  if (size.x <= 0 || size.y <= 0 || !make(size)) return;
  const glm::ivec2 corner(1);
  copyColour(0, framebuffer_, corner);
  if (andBack) copyColour(framebuffer_, 0, corner);
}

}  // namespace cc
