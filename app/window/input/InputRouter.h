#pragma once

#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include <map>

#include "app/window/render/WorldRenderer.h"
#include "platform/core/Ref.h"

namespace cc {

class Button;
class Component;
class GameObject;
class Slider;
class World;
struct ScreenLayout;

// What an event asks of the window itself.
enum class WindowRequest { None, ToggleFullScreen, Screenshot, Quit };

// Turns the player's mouse, keyboard and game controller into the game's
// input: clicks on buttons (the topmost widget under the pointer wins; groups
// that let the pointer through are skipped), drags of sliders, taps on world
// objects, the back key (Escape, controller B), and the vertical slider moved
// by Up/Down, W/S or the controller's stick. Buttons show hover and press.
// With a controller, a focused button is clicked with A; while the ride is
// held, A (or Enter) presses the world button in view.
class InputRouter {
 public:
  // Full travel of a slider per second while a key or the stick is held.
  static constexpr float kKeyTravelPerSecond = 0.9f;
  static constexpr float kStickDeadZone = 0.2f;

  InputRouter() = default;
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // A new run: forget the old world's widgets.
  void attach(World& world);

  // Pixels of the window as SDL reports them, and of what is drawn.
  void setSizes(const glm::vec2& windowPoints, const glm::vec2& drawablePixels);
  // The view the last frame was drawn from.
  void setCamera(const CameraView& camera) { camera_ = camera; }

  WindowRequest handle(const SDL_Event& event);
  // Before each frame: held keys and sticks move the vertical slider.
  void beginFrame(double seconds);

  // The widget the controller has selected, for the renderer to ring.
  const GameObject* focused() const;

 private:
  glm::vec2 toPixels(int x, int y) const;
  ScreenLayout currentLayout() const;

  void pointerMoved(const glm::vec2& at);
  void pointerDown(const glm::vec2& at);
  void pointerUp(const glm::vec2& at);
  Component* handlerAt(const ScreenLayout& layout, const glm::vec2& at) const;
  void dragSlider(Slider& slider, const ScreenLayout& layout, const glm::vec2& at);
  void tapWorld(const glm::vec2& at);
  bool tapWorldInView();

  WindowRequest keyDown(const SDL_KeyboardEvent& key);
  void keyUp(const SDL_KeyboardEvent& key);
  void controllerButton(const SDL_ControllerButtonEvent& button, bool down);
  void moveFocus(const glm::vec2& direction);
  void clickFocused();
  void setHovered(Button* button);

  World* world_ = nullptr;
  glm::vec2 windowPoints_{1280.0f, 720.0f};
  glm::vec2 drawable_{1280.0f, 720.0f};
  CameraView camera_;

  Ref<Button> hovered_;
  Ref<Button> pressed_;
  Ref<Slider> dragging_;
  Ref<Button> focused_;

  bool keyUpHeld_ = false;
  bool keyDownHeld_ = false;
  bool padUpHeld_ = false;
  bool padDownHeld_ = false;
  float stick_ = 0.0f;
  std::map<int, SDL_GameController*> controllers_;
};

}  // namespace cc
