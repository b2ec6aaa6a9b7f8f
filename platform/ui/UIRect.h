#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Vec2Field.h"

namespace cc {

// A rectangle on the screen, in pixels, origin at the bottom left, y up.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool contains(const glm::vec2& point) const;
};

// Marks an object as a screen widget and places it for the renderer. Objects
// without a UIRect are world objects.
//
// The screens are laid out for a 1280x720 reference screen. `anchor` is a
// point of the real screen in fractions (0..1, bottom left to top right);
// `position` is the offset of the widget's pivot from that point and `size`
// its extent, both in reference pixels, scaled with the window. `pivot` is the
// point of the widget (in fractions of its size) that sits at
// anchor + position. The object's transform adds on top: its local x/y offset
// the widget in reference pixels, its rotation and scale turn and grow it about
// the pivot, which is how tweens animate the screens.
//
// Higher layers draw over lower ones; equal layers draw in creation order.
class UIRect : public Component {
  CC_COMPONENT(UIRect)

 public:
  static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

  static void describe(ClassBuilder<UIRect>& c);

  glm::vec2 anchor() const { return anchor_; }
  void setAnchor(const glm::vec2& anchor) { anchor_ = anchor; }
  glm::vec2 pivot() const { return pivot_; }
  void setPivot(const glm::vec2& pivot) { pivot_ = pivot; }
  glm::vec2 position() const { return position_; }
  void setPosition(const glm::vec2& position) { position_ = position; }
  glm::vec2 size() const { return size_; }
  void setSize(const glm::vec2& size) { size_ = size; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // Reference pixels become this many screen pixels: the whole reference
  // screen fits the window, whatever its shape.
  static float scaleFor(const glm::vec2& screenPixels);
  // The widget's rectangle on a screen of the given size, before the
  // transform's offset, rotation and scale.
  ScreenRect rectOn(const glm::vec2& screenPixels) const;

 private:
  glm::vec2 anchor_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 position_{0.0f, 0.0f};
  glm::vec2 size_{100.0f, 100.0f};
  int layer_ = 0;
};

}  // namespace cc
