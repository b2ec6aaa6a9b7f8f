#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "app/window/ui/OverlayPicture.h"
#include "app/window/ui/PictureCache.h"

namespace cc {

class GameObject;
class Pictures;
class World;
class Workers;
class WorldRenderer;
struct ScreenLayout;

// Draws the screens from the widget model over the 3D world: every image
// (colour, alpha, horizontal fill, generated picture), slider, button state
// and text, faded by canvas groups, then the system's toasts and the
// controller's focus.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Loads the font (its letters from the cache when it has them, otherwise
  // drawn on the workers); without one the screens are drawn without their
  // texts (the reason is in `warning`).
  bool init(std::string& error, std::string& warning, const PictureCache& cache = {},
            Workers* workers = nullptr);

  // Whether an opaque picture fills the whole screen, so the 3D world behind
  // it needn't be drawn.
  bool coversScreen(const ScreenLayout& layout, Pictures& pictures) const;

  void draw(World& world, const ScreenLayout& layout, Pictures& pictures, WorldRenderer& photos,
            const GameObject* focused);
  // An overlay's boxes over everything drawn so far.
  void drawOverlay(const OverlayPicture& picture, const glm::vec2& screen);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cc
