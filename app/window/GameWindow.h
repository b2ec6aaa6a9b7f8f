#pragma once

#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace cc {

// The desktop window with its OpenGL 3.3 core context. Resizable; full
// screen means the desktop's own resolution.
class GameWindow {
 public:
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False with the reason when there is no display or no OpenGL 3.3.
  bool open(const std::string& title, const glm::ivec2& size, bool hidden, std::string& error);
  bool isOpen() const { return window_ != nullptr; }
  // Shows a window that was opened hidden.
  void show();

  void swap();
  // Whether swapping waits for the display (otherwise the loop sleeps).
  bool hasVsync() const { return vsync_; }
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  void setFullScreen(bool fullScreen);
  bool isFullScreen() const;
  std::string rendererName() const;

  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  // Where the window was before it went full screen, to go back to.
  glm::ivec2 windowedPlace_{0};
  glm::ivec2 windowedSize_{0};
};

// The window's size on a display with `room` pixels free: `wanted` where it
// fits, otherwise the largest size of the same shape that does.
glm::ivec2 fitWindowSize(const glm::ivec2& wanted, const glm::ivec2& room);

// Writes what was drawn last (the back buffer) as a PNG. False with the
// reason when the file can't be written.
bool saveScreenshot(const std::string& path, const glm::ivec2& size, std::string& error);

}  // namespace cc
