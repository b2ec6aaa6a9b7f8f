/*
 * Works out where each widget stands in a frame and which one the pointer meets. layoutScreen
 * walks the world's active objects, takes each UIRect's box in pixels and asks Placer for the
 * matrix that carries the box through its own and its parents' moves, turns and scales, then sorts
 * by layer. The result is a snapshot: topmostAt walks it from the back, the reverse of drawing,
 * and contains takes the screen point back into the untransformed box instead of turning the box.
 */
#include "app/window/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>
#include <map>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cc {

namespace {

constexpr float kHoverGrowth = 1.04f;
constexpr float kPressShrink = 0.94f;

glm::mat3 translation(const glm::vec2& by) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(by, 1.0f);
  return m;
}

glm::mat3 rotation(float degrees) {
  const float r = glm::radians(degrees);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(std::cos(r), std::sin(r), 0.0f);
  m[1] = glm::vec3(-std::sin(r), std::cos(r), 0.0f);
  return m;
}

glm::mat3 scaling(const glm::vec2& by) {
  glm::mat3 m(1.0f);
  m[0].x = by.x;
  m[1].y = by.y;
  return m;
}

// A button that takes no input keeps its size; pressed is tested before hovered, as a pressed
// button may be under the pointer too.
float pointerGrowth(const GameObject& object) {
  const Button* button = object.getComponent<Button>();
  if (!button || !button->acceptsInput()) return 1.0f;
  if (button->pressed()) return kPressShrink;
  return button->hovered() ? kHoverGrowth : 1.0f;
}

// One enabled group that lets rays through, on the object or any level above, is enough.
bool letsPointerThrough(const GameObject& object) {
  for (const GameObject* level = &object; level; level = level->parent()) {
    for (const CanvasGroup* group : level->getComponents<CanvasGroup>()) {
      if (group->enabled() && !group->blocksRaycasts()) return true;
    }
  }
  return false;
}

bool showsSomething(const GameObject& object) {
  for (const Image* image : object.getComponents<Image>()) {
    if (image->enabled()) return true;
  }
  for (const Text* text : object.getComponents<Text>()) {
    if (text->enabled() && !text->text().empty()) return true;
  }
  return false;
}

class Placer {
 public:
  Placer(const glm::vec2& screen, float scale) : screen_(screen), scale_(scale) {}

  // Kept by object id, so parents shared by many widgets are worked out once. That holds while
  // nothing moves, so a Placer serves a single layout.
  glm::mat3 chainOf(const GameObject& object) {
    const auto known = chains_.find(object.id());
    if (known != chains_.end()) return known->second;
    const glm::mat3 parent = object.parent() ? chainOf(*object.parent()) : glm::mat3(1.0f);
    const UIRect* rect = object.getComponent<UIRect>();
    const glm::vec2 pivot =
        rect ? rect->rectOn(screen_).min + rect->pivot() * rect->rectOn(screen_).size
             : screen_ * 0.5f;
    const Transform& t = object.transform();
    const glm::vec2 offset = glm::vec2(t.localPosition()) * scale_;
    const float turn = eulerFromQuat(t.localRotation()).z;
    const glm::vec2 growth = glm::vec2(t.localScale()) * pointerGrowth(object);
    // Read from the right: the pivot goes to the origin, the box is grown and turned there, then
    // put back at the pivot plus the offset. With the pivot at x 100 and a growth of 1.04, x 150
    // lands on 152.
    const glm::mat3 chain = parent * translation(pivot + offset) * rotation(turn) *
                            scaling(growth) * translation(-pivot);
    chains_.emplace(object.id(), chain);
    return chain;
  }

 private:
  glm::vec2 screen_;
  float scale_;
  std::map<uint64_t, glm::mat3> chains_;
};

}  // namespace

// The point returned for a flattened widget lies far outside the screen, so contains says no.
glm::vec2 PlacedWidget::toBox(const glm::vec2& screenPoint) const {
  // A widget shrunk to nothing can't be pointed at.
  if (std::abs(glm::determinant(toScreen)) < 1e-12f) return glm::vec2(-1e9f);
  return glm::vec2(glm::inverse(toScreen) * glm::vec3(screenPoint, 1.0f));
}

bool PlacedWidget::contains(const glm::vec2& screenPoint) const {
  return box.contains(toBox(screenPoint));
}

glm::vec2 PlacedWidget::corner(int index) const {
  const glm::vec2 low = box.min;
  const glm::vec2 high = box.max();
  const glm::vec2 local = index == 0   ? low
                          : index == 1 ? glm::vec2(high.x, low.y)
                          : index == 2 ? high
                                       : glm::vec2(low.x, high.y);
  return glm::vec2(toScreen * glm::vec3(local, 1.0f));
}

// The nearest level wins over the kind of component: a tap target on the object is taken before a
// button on its parent. Within a level the button comes first, then the slider.
Component* pointerHandlerOf(GameObject& object) {
  for (GameObject* level = &object; level; level = level->parent()) {
    // A disabled button or slider is not there for the pointer; the click
    // goes on to what holds it.
    if (auto* button = level->getComponent<Button>(); button && button->enabled()) return button;
    if (auto* slider = level->getComponent<Slider>(); slider && slider->enabled()) return slider;
    for (Component* component : level->components()) {
      if (component->isActiveAndEnabled() && component->isTapTarget()) return component;
    }
  }
  return nullptr;
}

const PlacedWidget* ScreenLayout::topmostAt(const glm::vec2& point) const {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!it->receivesPointer || !it->contains(point)) continue;
    // An empty container is passed over, so what lies beneath it can be hit; an empty child of a
    // button still counts, as the search for a handler climbs.
    if (showsSomething(*it->object) || pointerHandlerOf(*it->object)) return &*it;
  }
  return nullptr;
}

const PlacedWidget* ScreenLayout::find(const GameObject& object) const {
  for (const PlacedWidget& widget : widgets) {
    if (widget.object == &object) return &widget;
  }
  return nullptr;
}

ScreenLayout layoutScreen(const World& world, const glm::vec2& screenPixels) {
  ScreenLayout layout;
  layout.screen = screenPixels;
  layout.scale = UIRect::scaleFor(screenPixels);
  Placer placer(screenPixels, layout.scale);
  for (GameObject* object : world.objects()) {
    if (!object->activeInHierarchy()) continue;
    const UIRect* rect = object->getComponent<UIRect>();
    if (!rect) continue;
    PlacedWidget widget;
    widget.object = object;
    widget.box = rect->rectOn(screenPixels);
    widget.toScreen = placer.chainOf(*object);
    widget.alpha = CanvasGroup::effectiveAlpha(*object);
    widget.receivesPointer = !letsPointerThrough(*object);
    widget.layer = rect->layer();
    layout.widgets.push_back(widget);
  }
  // Objects come in creation order already; a stable sort keeps it per layer.
  std::stable_sort(layout.widgets.begin(), layout.widgets.end(),
                   [](const PlacedWidget& a, const PlacedWidget& b) { return a.layer < b.layer; });
  return layout;
}

}  // namespace cc
