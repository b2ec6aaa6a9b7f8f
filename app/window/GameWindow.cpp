#include "app/window/GameWindow.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "app/window/gl/Gl.h"

namespace cc {

namespace {

constexpr glm::ivec2 kSmallestWindow{320, 180};

// The pixels free for windows on the display the window will open on; none
// when the display can't tell.
glm::ivec2 roomOnDisplay(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return glm::ivec2(0);
  return {usable.w, usable.h};
}

}  // namespace

glm::ivec2 fitWindowSize(const glm::ivec2& wanted, const glm::ivec2& room) {
  if (room.x <= 0 || room.y <= 0 || (wanted.x <= room.x && wanted.y <= room.y)) return wanted;
  const float scale = std::min(static_cast<float>(room.x) / static_cast<float>(wanted.x),
                               static_cast<float>(room.y) / static_cast<float>(wanted.y));
  const glm::ivec2 fitted(static_cast<int>(static_cast<float>(wanted.x) * scale),
                          static_cast<int>(static_cast<float>(wanted.y) * scale));
  return glm::max(fitted, kSmallestWindow);
}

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
  // A window larger than the screen would show only part of the game.
  const glm::ivec2 fitted = fitWindowSize(size, roomOnDisplay(0));
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             fitted.x, fitted.y, flags);
  if (!window_) {
    error = std::string("can't open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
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

// Full screen is the desktop's own resolution. The window itself is moved
// and sized to cover the display first: with no window manager to do it (a
// bare X server), it would keep its old size while SDL reports the
// display's, and the frame would fill only part of what is drawn.
void GameWindow::setFullScreen(bool fullScreen) {
  if (!window_ || fullScreen == isFullScreen()) return;
  if (!fullScreen) {
    SDL_SetWindowFullscreen(window_, 0);
    // Full screen that came some other way (the window manager's) has no
    // place of ours to go back to.
    if (windowedSize_.x > 0 && windowedSize_.y > 0) {
      SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
      SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
    }
    return;
  }
  SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
  SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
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
