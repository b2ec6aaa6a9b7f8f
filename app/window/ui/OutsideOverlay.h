#pragma once

#include <SDL2/SDL_events.h>

#include <glm/vec2.hpp>
#include <string>

#include "app/window/ui/UiLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"

namespace cc {

class Button;
class OutsideUi;
class Pictures;
struct OutsidePanel;
class UiRenderer;
class WorldRenderer;

// What the simulated outside clients show in front of the game (the
// game-services sign-in, Facebook's log-in and share dialogs, the leaderboard
// and achievements, the store page, the web view's more-games and exit pages),
// drawn as panels over the game's screens with the game's own widgets and
// renderer, and answered with the pointer.
//
// The panels are widgets in a world of the overlay's own, never in the
// game's: the game's scenes, finds and dumps don't see them. They are built
// anew whenever what the clients show changes. While anything shows, the
// pointer is the overlay's; keys stay the game's (the back key reaches the
// clients through SocialClients::pressDeviceBack).
class OutsideOverlay {
 public:
  OutsideOverlay();

  // Draws what the game's clients show now, after the game's screens.
  void draw(World& game, const glm::ivec2& drawable, UiRenderer& ui, Pictures& pictures,
            WorldRenderer& photos);
  // A pointer event while something shows: true when the overlay took it.
  bool handle(const SDL_Event& event, World& game, const glm::vec2& windowPoints,
              const glm::vec2& drawable);

  bool showing() const { return !shown_.empty(); }
  // The panels for what the game's clients show now, laid out on a screen of
  // this size. Their buttons are "DialogButton<n>" and "ScreenButton<n>", in
  // the panel's order (a dialog's accept first, then its cancel).
  ScreenLayout layout(World& game, const glm::vec2& screen);

 private:
  enum class Part { Screen, Dialog };

  void sync(World& game);
  void rebuild(OutsideUi& outside);
  void buildPanel(Part part, const OutsidePanel& panel, int layer);
  void press(Part part, size_t index);
  Button* buttonAt(const glm::vec2& pixel, const glm::vec2& drawable);
  void setHovered(Button* button);

  Log log_;
  SceneRegistry scenes_;
  HeadlessServices services_;
  World widgets_;
  World* game_ = nullptr;
  // What the panels show, as text: they are built again when it changes.
  std::string shown_;
  Ref<Button> hovered_;
  Ref<Button> pressed_;
};

}  // namespace cc
