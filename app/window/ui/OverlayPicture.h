#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace cc {

// A box an overlay above the game draws: a rounded panel, and a line of text
// centred in it. In the screen's pixels, y up. The window's overlays (the
// ads, the outside screens) hand their boxes to the renderer each frame,
// drawn in order after the game's screens.
struct OverlayBox {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 color{1.0f};
  // Corner radius as a fraction of the shorter side: 0 square, 0.5 a pill.
  float corner = 0.0f;
  // With a bevel and gloss, as the game's buttons have.
  bool raised = false;
  std::string text;
  float textPixels = 0.0f;
  glm::vec4 textColor{1.0f};
};

using OverlayPicture = std::vector<OverlayBox>;

}  // namespace cc
