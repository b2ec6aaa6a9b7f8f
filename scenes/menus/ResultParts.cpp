#include "scenes/menus/ResultParts.h"

#include <utility>

#include "platform/core/GameObject.h"

namespace cc::menu {

void addResultButtons(const UiBuilder& ui, Component& screen, float width,
                      const std::vector<ResultButton>& buttons) {
  const float gap = 24.0f;
  const float count = static_cast<float>(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * (width + gap);
    const ResultButton& b = buttons[i];
    *b.held = &ui.button(b.name, nullptr, {kCentre, {x, -170.0f}, {width, 90.0f}, kScreenLayer},
                         b.caption, b.colour, screen, b.operation, Value::none(), kActionText);
  }
}

Text& addResultTitle(const UiBuilder& ui, std::string words, const glm::vec4& colour) {
  return ui.label("Title", nullptr, {kTop, {0.0f, -100.0f}, {900.0f, 110.0f}, kScreenLayer},
                  std::move(words), {72, colour});
}

}  // namespace cc::menu
