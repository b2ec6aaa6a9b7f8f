/*
 * Turns SDL events into actions on the attached world: handle() sorts each event, passing pointer
 * positions through toPixels() and a freshly computed screen layout to find the widget beneath
 * them. Clicks and slider drags are queued on the widgets, while taps go to the world at once. Key
 * and stick events that steer the lever only record state, which beginFrame() turns into slider
 * travel in proportion to the frame's time. Mouse, keys and controller share the hovered, pressed,
 * dragged and focused references, which attach() clears. Call attach() first, and keep setSizes()
 * and setCamera() current, since picking relies on both.
 */
#include "app/window/input/InputRouter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "app/window/input/WorldPicking.h"
#include "app/window/ui/UiLayout.h"
#include "platform/core/World.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "ride/TelemetryGauge.h"

namespace cc {

namespace {

// The slider the keys and the stick drive: the first vertical one that takes
// input (a level's speed lever).
Slider* leverOf(World& world) {
  for (Slider* slider : world.findObjectsOfType<Slider>()) {
    if (slider->direction() == SliderDirection::Vertical && slider->acceptsInput()) return slider;
  }
  // Null is an ordinary result: beginFrame() then does nothing, and the D-pad's up and down move
  // the focus instead.
  return nullptr;
}

// Sint16 reaches one step further down than up: -32768 / 32767 is just under -1, so the clamp
// brings it back into range.
float axisValue(Sint16 raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// The router owns the pads it opened. They are SDL's objects, so the router must be destroyed
// before SDL's controller subsystem shuts down.
InputRouter::~InputRouter() {
  for (const auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

// Keeps a plain pointer, so the world must outlive its use here or be replaced by another
// attach(). Held keys, the stick and open pads are left alone: they describe the devices, not the
// run.
void InputRouter::attach(World& world) {
  world_ = &world;
  hovered_ = nullptr;
  pressed_ = nullptr;
  dragging_ = nullptr;
  focused_ = nullptr;
}

// At least one in each direction, because toPixels() divides by the window size and tapWorld() by
// the drawable size.
void InputRouter::setSizes(const glm::vec2& windowPoints, const glm::vec2& drawablePixels) {
  windowPoints_ = glm::max(windowPoints, glm::vec2(1.0f));
  drawable_ = glm::max(drawablePixels, glm::vec2(1.0f));
}

// SDL counts y down from the top, the layout and the camera count it up from the bottom. With a
// 1280x720 window drawn at 2560x1440, the point (100, 50) becomes (200, 1440 - 100) = (200, 1340).
glm::vec2 InputRouter::toPixels(int x, int y) const {
  const glm::vec2 perPoint = drawable_ / windowPoints_;
  return {static_cast<float>(x) * perPoint.x, drawable_.y - static_cast<float>(y) * perPoint.y};
}

// Dereferences world_ without a check, relying on handle() to have turned events away while there
// is none.
ScreenLayout InputRouter::currentLayout() const {
  return layoutScreen(*world_, drawable_);
}

// A focused button that stops taking input is hidden here but not forgotten: it is reported again
// once it takes input.
const GameObject* InputRouter::focused() const {
  const Button* button = focused_.get();
  return button && button->acceptsInput() ? &button->gameObject() : nullptr;
}

WindowRequest InputRouter::handle(const SDL_Event& event) {
  if (!world_) return WindowRequest::None;
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::Quit;
    case SDL_MOUSEMOTION:
      pointerMoved(toPixels(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointerDown(toPixels(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        pointerUp(toPixels(event.button.x, event.button.y));
      break;
    case SDL_KEYDOWN:
      return keyDown(event.key);
    case SDL_KEYUP:
      keyUp(event.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, but for the removal event it is an instance id.
      // Storing the pad under its instance id is what lets the removal find it.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = controllers_.find(event.cdevice.which);
      // Pads that could not be opened were never stored, so their removal finds nothing to close.
      if (found != controllers_.end()) {
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // Both sticks write the same value, so the latest event wins. SDL reports pushing up as
      // negative; the sign is turned so that positive means up, as with the keys.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ||
          event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        stick_ = -axisValue(event.caxis.value);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      controllerButton(event.cbutton, true);
      break;
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(event.cbutton, false);
      break;
    default:
      break;
  }
  return WindowRequest::None;
}

// ---------------------------------------------------------------- pointer

Component* InputRouter::handlerAt(const ScreenLayout& layout, const glm::vec2& at) const {
  const PlacedWidget* top = layout.topmostAt(at);
  return top ? pointerHandlerOf(*top->object) : nullptr;
}

// The early return keeps repeated motion over one button from notifying it again. Otherwise the
// old button is told before the new one, so the two are not both lit.
void InputRouter::setHovered(Button* button) {
  Button* previous = hovered_.get();
  if (previous == button) return;
  if (previous) previous->setHovered(false);
  if (button) button->setHovered(true);
  hovered_ = button;
}

void InputRouter::pointerMoved(const glm::vec2& at) {
  const ScreenLayout layout = currentLayout();
  // A drag holds the pointer until release: the slider follows even when the pointer leaves its
  // box, and hover does not change meanwhile.
  if (Slider* slider = dragging_.get()) {
    dragSlider(*slider, layout, at);
    return;
  }
  // The cast gives null for empty space and for handlers that are not buttons, which clears the
  // hover.
  setHovered(dynamic_cast<Button*>(handlerAt(layout, at)));
}

void InputRouter::pointerDown(const glm::vec2& at) {
  const ScreenLayout layout = currentLayout();
  Component* handler = handlerAt(layout, at);
  if (auto* button = dynamic_cast<Button*>(handler)) {
    // A press may come without a motion before it, so hover is brought up to date here too.
    setHovered(button);
    if (button->acceptsInput()) {
      button->setPressed(true);
      pressed_ = button;
    }
    // Returns even when the button takes no input, so a disabled button still keeps the press from
    // reaching the world behind it.
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(handler)) {
    dragging_ = slider;
    // The slider jumps to the pointer on the press itself, without waiting for a motion.
    dragSlider(*slider, layout, at);
    return;
  }
  if (handler) {
    // A tappable widget (a collider on a screen object).
    world_->tap(handler->gameObject());
    return;
  }
  tapWorld(at);
}

void InputRouter::pointerUp(const glm::vec2& at) {
  // Both references are dropped before anything else, so no path out of here leaves a drag or a
  // press active. After a slider drag pressed_ is null and nothing is clicked.
  dragging_ = nullptr;
  Button* button = pressed_.get();
  pressed_ = nullptr;
  if (!button) return;
  button->setPressed(false);
  // A press that slides off the button before letting go clicks nothing.
  const ScreenLayout layout = currentLayout();
  if (handlerAt(layout, at) == button) button->queueClick();
}

void InputRouter::dragSlider(Slider& slider, const ScreenLayout& layout, const glm::vec2& at) {
  const PlacedWidget* widget = layout.find(slider.gameObject());
  if (!widget || !slider.acceptsInput()) return;
  // The pointer is taken into the widget's own box coordinates before it is compared with the
  // box's edges.
  const glm::vec2 local = widget->toBox(at);
  const ScreenRect& box = widget->box;
  const bool vertical = slider.direction() == SliderDirection::Vertical;
  // The share of the way along the slider. For a box starting at 100 and 200 long, a pointer at
  // 150 gives 0.25, which on a range of 0 to 10 asks for 2.5. The minimum length of 1 avoids
  // dividing by zero, and the clamp below holds pointers past an end at that end.
  const float along = vertical ? (local.y - box.min.y) / std::max(box.size.y, 1.0f)
                               : (local.x - box.min.x) / std::max(box.size.x, 1.0f);
  const float t = std::clamp(along, 0.0f, 1.0f);
  slider.queueDragTo(slider.minValue() + t * (slider.maxValue() - slider.minValue()));
}

void InputRouter::tapWorld(const glm::vec2& at) {
  if (!camera_.valid) return;
  // Pixels to the -1..1 square: in 1280x720, (960, 180) becomes (0.5, -0.5). No flip is needed, as
  // toPixels() already made y point up.
  const glm::vec2 ndc = at / drawable_ * 2.0f - 1.0f;
  const Ray ray = rayThroughScreen(ndc, camera_.view, camera_.projection);
  if (GameObject* target = pickTapTarget(*world_, ray)) world_->tap(*target);
}

// ---------------------------------------------------------------- keys

WindowRequest InputRouter::keyDown(const SDL_KeyboardEvent& key) {
  // One-shot actions ignore key repeat, or holding the key would fire them over and over. The held
  // flags can be set repeatedly without effect, and focus moves repeat on purpose of stepping
  // through buttons while the key is down.
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (!key.repeat) SocialClients::pressDeviceBack(*world_);
      return WindowRequest::None;
    case SDLK_F11:
      return key.repeat ? WindowRequest::None : WindowRequest::ToggleFullScreen;
    case SDLK_F12:
      return key.repeat ? WindowRequest::None : WindowRequest::Screenshot;
    case SDLK_g:
      // The ride's gauge, on and off: the choice is kept like the settings'.
      if (!key.repeat) {
        if (TelemetryGauge* gauge = world_->findObjectOfType<TelemetryGauge>()) gauge->Toggle();
      }
      return WindowRequest::None;
    case SDLK_UP:
    case SDLK_w:
      keyUpHeld_ = true;
      return WindowRequest::None;
    case SDLK_DOWN:
    case SDLK_s:
      keyDownHeld_ = true;
      return WindowRequest::None;
    case SDLK_LEFT:
    case SDLK_a:
      moveFocus({-1.0f, 0.0f});
      return WindowRequest::None;
    case SDLK_RIGHT:
    case SDLK_d:
    case SDLK_TAB:
      moveFocus({1.0f, 0.0f});
      return WindowRequest::None;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if (!key.repeat) clickFocused();
      return WindowRequest::None;
    default:
      return WindowRequest::None;
  }
}

void InputRouter::keyUp(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_UP:
    case SDLK_w:
      keyUpHeld_ = false;
      break;
    case SDLK_DOWN:
    case SDLK_s:
      keyDownHeld_ = false;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- controller

void InputRouter::controllerButton(const SDL_ControllerButtonEvent& button, bool down) {
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      // The flag follows the button either way, for beginFrame(). Focus moves only when there is
      // no lever, so one press does not do both.
      padUpHeld_ = down;
      if (down && !leverOf(*world_)) moveFocus({0.0f, 1.0f});
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      padDownHeld_ = down;
      if (down && !leverOf(*world_)) moveFocus({0.0f, -1.0f});
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      if (down) moveFocus({-1.0f, 0.0f});
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      if (down) moveFocus({1.0f, 0.0f});
      break;
    case SDL_CONTROLLER_BUTTON_A:
      if (down) clickFocused();
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      if (down) SocialClients::pressDeviceBack(*world_);
      break;
    default:
      break;
  }
}

void InputRouter::clickFocused() {
  // While the ride is held (time stands still) a world button in view, the
  // other cart's board over the track, is what the player is asked to press:
  // it takes the press before any button of the HUD, which can't act then.
  const bool held = world_->time().timeScale() == 0.0f;
  // With no world target in view the press falls through to the usual order: focused button,
  // hovered button, then the world.
  if (held && tapWorldInView()) return;
  Button* target = focused_.get();
  if (!target || !target->acceptsInput()) target = hovered_.get();
  if (target && target->acceptsInput()) {
    target->queueClick();
    return;
  }
  tapWorldInView();
}

// The result tells clickFocused() whether the press was used up.
bool InputRouter::tapWorldInView() {
  if (!camera_.valid) return false;
  GameObject* object = tapTargetInView(*world_, camera_.projection * camera_.view);
  if (!object) return false;
  world_->tap(*object);
  return true;
}

// The nearest button that takes input in the direction asked, starting from
// the focused one (or the middle of the screen).
void InputRouter::moveFocus(const glm::vec2& direction) {
  const ScreenLayout layout = currentLayout();
  glm::vec2 from = drawable_ * 0.5f;
  const Button* current = focused_.get();
  if (current) {
    if (const PlacedWidget* widget = layout.find(current->gameObject())) {
      // The midpoint of two opposite corners is the centre even when the widget is turned.
      from = (widget->corner(0) + widget->corner(2)) * 0.5f;
    }
  }
  Button* best = nullptr;
  float bestScore = 0.0f;
  for (const PlacedWidget& widget : layout.widgets) {
    auto* button = widget.object->getComponent<Button>();
    if (!button || button == current || !button->acceptsInput() || !widget.receivesPointer ||
        widget.alpha < 0.05f) {
      continue;
    }
    const glm::vec2 center = (widget.corner(0) + widget.corner(2)) * 0.5f;
    const glm::vec2 offset = center - from;
    const float distance = glm::length(offset);
    // Centres this close give no usable direction, and the division below needs a distance above
    // zero.
    if (distance < 1.0f) continue;
    const float alignment = glm::dot(offset / distance, direction);
    // Anything roughly that way, the straighter and closer the better.
    if (current && alignment < 0.4f) continue;
    // Lower is better. A button 200 pixels straight ahead scores 200 * (2 - 1) = 200 and beats one
    // 150 away at alignment 0.5, which scores 150 * 1.5 = 225.
    const float score = distance * (2.0f - alignment);
    if (!best || score < bestScore) {
      best = button;
      bestScore = score;
    }
  }
  // With no candidate the focus stays where it was.
  if (best) focused_ = best;
}

// ---------------------------------------------------------------- every frame

void InputRouter::beginFrame(double seconds) {
  if (!world_) return;
  float push = 0.0f;
  // A key and the D-pad pushing the same way count once; opposite ways cancel out.
  if (keyUpHeld_ || padUpHeld_) push += 1.0f;
  if (keyDownHeld_ || padDownHeld_) push -= 1.0f;
  if (std::abs(stick_) > kStickDeadZone) push += stick_;
  // Nothing is queued without a push, so an idle keyboard or stick does not compete with a pointer
  // drag.
  if (push == 0.0f) return;
  Slider* lever = leverOf(*world_);
  if (!lever) return;
  // Clamping the push keeps a key and the stick together no faster than a key alone. On a range of
  // 0 to 10, a full push for 0.02 s moves 10 * 0.9 * 0.02 = 0.18.
  const float travel = (lever->maxValue() - lever->minValue()) * kKeyTravelPerSecond *
                       static_cast<float>(seconds) * std::clamp(push, -1.0f, 1.0f);
  lever->queueDragTo(std::clamp(lever->value() + travel, lever->minValue(), lever->maxValue()));
}

}  // namespace cc
