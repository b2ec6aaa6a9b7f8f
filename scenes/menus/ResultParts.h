#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/menus/MenuParts.h"

namespace cc {

class Component;
class GameObject;

// What the result screens (a level complete, a level failed) share.
namespace menu {

// The results on a card, one row each: what it is on the left, the number
// on the right.
struct ResultRow {
  const char* caption;
  const char* name;
};

inline constexpr float kResultRowHeight = 64.0f;
inline constexpr float kResultCardWidth = 560.0f;

template <size_t N>
std::array<Text*, N> addResultCard(const UiBuilder& ui, float centreY,
                                   const std::array<ResultRow, N>& rows) {
  const Palette& colours = ui.palette();
  const float height = N * kResultRowHeight + 40.0f;
  GameObject& card = ui.panel("ResultCard", nullptr,
                              {kCentre, {0.0f, centreY}, {kResultCardWidth, height}, kScreenLayer},
                              "panel", colours.panel)
                         .gameObject();
  std::array<Text*, N> values{};
  const float inner = kResultCardWidth - 60.0f;
  for (size_t i = 0; i < N; ++i) {
    const float y = centreY + ((N - 1) * 0.5f - static_cast<float>(i)) * kResultRowHeight;
    const Place whole{kCentre, {0.0f, y}, {inner, kResultRowHeight}, kScreenLayer + 1};
    ui.label(std::string(rows[i].name) + "Label", &card, whole, rows[i].caption,
             {34, colours.ink, TextAlignment::Left});
    values[i] =
        &ui.label(rows[i].name, &card, whole, "0", {40, colours.gold, TextAlignment::Right});
  }
  return values;
}

// The result screens' buttons: one row across the middle of the screen,
// each button swinging in on its own (the screen's controller holds them).
struct ResultButton {
  const char* name;
  const char* caption;
  glm::vec4 colour;
  const char* operation;
  Ref<GameObject>* held;
};

void addResultButtons(const UiBuilder& ui, Component& screen, float width,
                      const std::vector<ResultButton>& buttons);

Text& addResultTitle(const UiBuilder& ui, std::string words, const glm::vec4& colour);

// The look back at the ride under the result buttons: "GraphBtn" and
// "ReplayBtn", and the graph's page over the screen ("RideGraphPage").
void addRideReview(const UiBuilder& ui);

// Under the result card on the left of the review buttons: the ride's time
// against the level's best ("BestTimeTxt").
void addPersonalBest(const UiBuilder& ui);

}  // namespace menu
}  // namespace cc
