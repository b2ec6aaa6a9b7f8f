/*
 * Fits widgets laid out in reference pixels to a window of any shape, using one scale for both
 * axes.
 */
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace cc {

bool ScreenRect::contains(const glm::vec2& point) const {
  const glm::vec2 top = max();
  return point.x >= min.x && point.y >= min.y && point.x <= top.x && point.y <= top.y;
}

void UIRect::describe(ClassBuilder<UIRect>& c) {
  c.field("anchor", &UIRect::anchor_)
      .field("pivot", &UIRect::pivot_)
      .field("position", &UIRect::position_)
      .field("size", &UIRect::size_)
      .field("layer", &UIRect::layer_);
}

float UIRect::scaleFor(const glm::vec2& screenPixels) {
  // The tighter axis wins: 1920x720 gives min(1.5, 1) = 1.
  return std::min(screenPixels.x / kReferenceResolution.x, screenPixels.y / kReferenceResolution.y);
}

ScreenRect UIRect::rectOn(const glm::vec2& screenPixels) const {
  const float scale = scaleFor(screenPixels);
  const glm::vec2 anchorPoint = anchor_ * screenPixels;
  ScreenRect rect;
  rect.size = size_ * scale;
  // The anchor uses raw screen fractions, so edge widgets stay at the real edges; only offset and
  // size are scaled.
  rect.min = anchorPoint + position_ * scale - pivot_ * rect.size;
  return rect;
}

}  // namespace cc
