/*
 * Holds what the renderer needs to draw a picture widget and exposes it to scripts. Alpha and fill
 * amount are clamped on reading as well as in their setters, since scripts can write the
 * registered fields directly.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace cc {

void Image::describe(ClassBuilder<Image>& c) {
  c.field("picture", &Image::picture_)
      .field("color", &Image::rgb_)
      .field("alpha", &Image::alpha_)
      .field("fillAmount", &Image::fillAmount_)
      .property("fillMethod", &Image::fillMethodName)
      .op("SetAlpha", &Image::setAlpha)
      .op("SetFillAmount", &Image::setFillAmount);
}

void Image::setColor(const glm::vec4& color) {
  rgb_ = glm::vec3(color);
  // Only the alpha is clamped, so 1.5 is stored as 1; the rgb part is kept as given.
  setAlpha(color.a);
}

float Image::alpha() const {
  return std::clamp(alpha_, 0.0f, 1.0f);
}

void Image::setAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float Image::fillAmount() const {
  return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

std::string Image::fillMethodName() const {
  return fillMethod_ == FillMethod::Horizontal ? "horizontal" : "none";
}

}  // namespace cc
