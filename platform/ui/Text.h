#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"

namespace cc {

enum class TextAlignment { Left, Center, Right };

// A label on a screen widget: what it says and how the renderer writes it.
// Scripts see the colour as "color" (rgb) and "alpha".
class Text : public Component {
  CC_COMPONENT(Text)

 public:
  static void describe(ClassBuilder<Text>& c);

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }

  glm::vec4 color() const { return {rgb_, alpha()}; }
  void setColor(const glm::vec4& color);
  // 0..1; a script may write any number, it reads back clamped.
  float alpha() const;
  void setAlpha(float alpha);

  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
  std::string alignmentName() const;

 private:
  std::string text_;
  int fontSize_ = 24;
  glm::vec3 rgb_{1.0f};
  float alpha_ = 1.0f;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace cc
