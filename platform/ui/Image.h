#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Component.h"

namespace cc {

// How much of the picture is drawn: all of it, or the left part given by the
// fill amount (loading bars).
enum class FillMethod { None, Horizontal };

// A picture on a screen widget. The picture is a name that the renderer maps
// to one of its generated pictures. The component's own enabled flag decides
// whether it is drawn: a switch shows one face by enabling exactly one of two
// images on the same object.
// Scripts see the colour as "color" (rgb) and "alpha".
class Image : public Component {
  CC_COMPONENT(Image)

 public:
  static void describe(ClassBuilder<Image>& c);

  const std::string& picture() const { return picture_; }
  void setPicture(std::string picture) { picture_ = std::move(picture); }

  glm::vec4 color() const { return {rgb_, alpha()}; }
  void setColor(const glm::vec4& color);
  // 0..1; a script may write any number, it reads back clamped.
  float alpha() const;
  void setAlpha(float alpha);

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  std::string fillMethodName() const;
  // 0..1; a script may write any number, the renderer reads it clamped.
  float fillAmount() const;
  void setFillAmount(float amount);

 private:
  std::string picture_;
  glm::vec3 rgb_{1.0f};
  float alpha_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1.0f;
};

}  // namespace cc
