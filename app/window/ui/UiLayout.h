#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/ui/UIRect.h"

namespace cc {

class GameObject;
class World;

// A screen widget as it stands this frame: its rectangle, the transform
// chain that moves, turns and grows it, how opaque it is and whether the
// pointer reaches it.
struct PlacedWidget {
  GameObject* object = nullptr;
  // The UIRect's rectangle on the screen, in pixels, y up.
  ScreenRect box;
  // From the box's own coordinates (the same pixels before any transform)
  // to the screen.
  glm::mat3 toScreen{1.0f};
  float alpha = 1.0f;
  // No enabled canvas group above lets the pointer pass through.
  bool receivesPointer = true;
  int layer = 0;

  // The screen point in box coordinates.
  glm::vec2 toBox(const glm::vec2& screenPoint) const;
  bool contains(const glm::vec2& screenPoint) const;
  glm::vec2 corner(int index) const;  // 0..3 counter-clockwise from bottom left
};

// Every widget on active objects, in drawing order: by layer, then creation
// order. Buttons under the pointer grow a little, and shrink while pressed,
// and everything below them follows.
struct ScreenLayout {
  glm::vec2 screen{0.0f};
  float scale = 1.0f;
  std::vector<PlacedWidget> widgets;

  // The widget the pointer lands on at a screen point: the topmost one that
  // receives the pointer and shows something there (an image, a text) or
  // takes input (a button, a slider, a tap target). Null when none does.
  const PlacedWidget* topmostAt(const glm::vec2& point) const;
  const PlacedWidget* find(const GameObject& object) const;
};

ScreenLayout layoutScreen(const World& world, const glm::vec2& screenPixels);

// What a click on a widget works: the first button, slider or enabled tap
// target on the widget's object or above it. Null when the widget only shows.
class Component;
Component* pointerHandlerOf(GameObject& object);

}  // namespace cc
