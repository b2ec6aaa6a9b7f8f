#pragma once

// Where a scene's widget is drawn in the 1280x720 window once the scene has
// been up for a while, in the event script's points (from the top left).
// Worked out from the scene itself, so that the window tests' clicks follow
// the screens when their layout changes.

#include <glm/vec2.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/headless/App.h"
#include "app/window/ui/UiLayout.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UIRect.h"

namespace cc::test {

struct DrawnBox {
  glm::vec2 middle;
  float top = 0.0f;
  float bottom = 0.0f;
};

// The widget (active or not) of the scene after that many seconds, played
// headless on a fresh save; none when the scene has no such widget on screen.
inline std::optional<DrawnBox> drawnBox(const std::string& scene, const char* widget,
                                        double seconds) {
  HeadlessServices services;
  App app(AppSettings{}, services, std::make_unique<MemoryStore>());
  World& world = app.launch(scene);
  for (double t = 0.0; t < seconds; t += 1.0 / 60.0) app.frame();
  const glm::vec2 window = UIRect::kReferenceResolution;
  const ScreenLayout layout = layoutScreen(*app.world(), window);
  const GameObject* object = world.findIncludingInactive(widget);
  const PlacedWidget* placed = object ? layout.find(*object) : nullptr;
  if (!placed) return std::nullopt;
  const glm::vec2 low = placed->corner(0);
  const glm::vec2 high = placed->corner(2);
  const glm::vec2 middle = (low + high) * 0.5f;
  return DrawnBox{{middle.x, window.y - middle.y},
                  window.y - std::max(low.y, high.y),
                  window.y - std::min(low.y, high.y)};
}

}  // namespace cc::test
