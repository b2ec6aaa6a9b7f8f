/*
 * Holds a label's text and style and exposes them to scripts; alpha is clamped on reading too,
 * because its registered field can be written without setAlpha().
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace cc {

void Text::describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("color", &Text::rgb_)
      .field("alpha", &Text::alpha_)
      .property("alignment", &Text::alignmentName)
      .op("SetText", &Text::setText);
}

void Text::setColor(const glm::vec4& color) {
  rgb_ = glm::vec3(color);
  setAlpha(color.a);
}

float Text::alpha() const {
  return std::clamp(alpha_, 0.0f, 1.0f);
}

void Text::setAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

std::string Text::alignmentName() const {
  switch (alignment_) {
    case TextAlignment::Left:
      return "left";
    case TextAlignment::Center:
      return "center";
    case TextAlignment::Right:
      return "right";
  }
  // A value outside the three cases reads as "center", which is also the alignment a new label
  // starts with.
  return "center";
}

}  // namespace cc
