#include "app/window/GameWindow.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "app/window/gl/Gl.h"

namespace cc {

GameWindow::~GameWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::open(const std::string& title, const glm::ivec2& size, bool hidden,
                      std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, flags);
  if (!window_) {
    error = std::string("can't open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

void GameWindow::show() {
  if (window_) SDL_ShowWindow(window_);
}

void GameWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 GameWindow::drawableSize() const {
  glm::ivec2 size{0};
  if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 GameWindow::windowSize() const {
  glm::ivec2 size{0};
  if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void GameWindow::setFullScreen(bool fullScreen) {
  if (!window_ || fullScreen == isFullScreen()) return;
  SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GameWindow::isFullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::string GameWindow::rendererName() const {
  if (!context_) return {};
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(name ? name : "?") + ", OpenGL " + (version ? version : "?");
}

bool saveScreenshot(const std::string& path, const glm::ivec2& size, std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "nothing drawn to save";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * size.y * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's first row is the bottom one; pictures start at the top.
  const size_t stride = static_cast<size_t>(size.x) * 3;
  std::vector<unsigned char> upright(pixels.size());
  for (int row = 0; row < size.y; ++row) {
    std::copy_n(pixels.data() + static_cast<size_t>(size.y - 1 - row) * stride, stride,
                upright.data() + static_cast<size_t>(row) * stride);
  }
  if (!stbi_write_png(path.c_str(), size.x, size.y, 3, upright.data(), static_cast<int>(stride))) {
    error = "can't write " + path;
    return false;
  }
  return true;
}

}  // namespace cc
