#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/Text.h"

namespace cc {

class Button;
class Component;
class GameObject;
class Image;
class World;

// The one way the game's screens are put together: the menus, the result
// screens and the ride's HUD all build their widgets here, in one palette and
// one set of layers and type sizes, so that every screen looks like the same
// game.
namespace ui {

// Screen layers, bottom to top. Every widget names its own: a screen reads
// from its build code which widget draws over which.
inline constexpr int kBackdropLayer = 0;
inline constexpr int kScreenLayer = 10;
inline constexpr int kOverlayLayer = 20;
inline constexpr int kPopupLayer = 30;
// The framework's pages (gift, rating, sharing, rewards) over every screen's
// own popups, and its loading indicator over them.
inline constexpr int kFrameworkPopupLayer = kPopupLayer + 20;
inline constexpr int kLoadingLayer = kPopupLayer + 40;
inline constexpr int kFadeLayer = 100;

// Points of the window a widget hangs from (see UIRect).
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Space kept free along the window's edges, in reference pixels.
inline constexpr float kEdgeMargin = 24.0f;

// Type sizes, largest first.
inline constexpr int kLogoText = 88;
inline constexpr int kTitleText = 60;
inline constexpr int kHeadingText = 44;
inline constexpr int kActionText = 32;
inline constexpr int kButtonText = 28;
inline constexpr int kBodyText = 26;

// Where a widget goes: the window point it hangs from, the offset of its
// centre from there and its size (reference pixels), and its layer. The
// layer has no default, so the compiler asks for it.
struct Place {
  glm::vec2 anchor;
  glm::vec2 position;
  glm::vec2 size;
  int layer;
};

// The same place on a higher layer, for what is drawn on top of a widget.
Place raised(Place place, int layers = 1);

// The game's colours. Buttons take their colour from what they do: go on
// (go), look elsewhere (blue), step back (neutral), spend or earn coins
// (gold), leave or give up (danger).
struct Palette {
  glm::vec4 ink;        // light text
  glm::vec4 darkInk;    // text on light faces
  glm::vec4 gold;       // coins, scores and titles; coin buttons
  glm::vec4 go;         // the button that moves the player on
  glm::vec4 blue;       // buttons that look elsewhere
  glm::vec4 neutral;    // back, home
  glm::vec4 danger;     // quit, exit
  glm::vec4 panel;      // popups and cards, opaque so nothing shows through
  glm::vec4 glass;      // see-through pills that keep text readable on any scene
  glm::vec4 shade;      // dims the screen under a popup
  glm::vec4 lockCover;  // over a locked level: dark enough to hide its number
  glm::vec4 backing;    // behind the speed lever
};

inline constexpr Palette kPalette{
    .ink = {1.0f, 1.0f, 1.0f, 1.0f},
    .darkInk = {0.11f, 0.11f, 0.16f, 1.0f},
    .gold = {1.0f, 0.8f, 0.15f, 1.0f},
    .go = {0.2f, 0.7f, 0.3f, 1.0f},
    .blue = {0.2f, 0.45f, 0.8f, 1.0f},
    .neutral = {0.42f, 0.44f, 0.5f, 1.0f},
    .danger = {0.85f, 0.2f, 0.2f, 1.0f},
    .panel = {0.08f, 0.1f, 0.18f, 1.0f},
    .glass = {0.04f, 0.06f, 0.12f, 0.62f},
    .shade = {0.0f, 0.0f, 0.0f, 0.6f},
    .lockCover = {0.07f, 0.09f, 0.17f, 1.0f},
    .backing = {0.3f, 0.32f, 0.38f, 0.85f},
};

struct TextStyle {
  int size;
  glm::vec4 colour;
  TextAlignment alignment = TextAlignment::Center;
};

// Builds widgets into one world with one palette.
class UiBuilder {
 public:
  explicit UiBuilder(World& world, const Palette& palette = kPalette)
      : world_(world), palette_(palette) {}

  World& world() const { return world_; }
  const Palette& palette() const { return palette_; }

  GameObject& widget(std::string name, GameObject* parent, const Place& place) const;
  Image& image(GameObject& object, std::string picture, const glm::vec4& colour) const;
  Text& text(GameObject& object, std::string words, const TextStyle& style) const;

  Image& panel(std::string name, GameObject* parent, const Place& place, std::string picture,
               const glm::vec4& colour) const;
  Text& label(std::string name, GameObject* parent, const Place& place, std::string words,
              const TextStyle& style) const;
  // A label on a see-through pill of its own size.
  Text& pill(std::string name, GameObject* parent, const Place& place, std::string words,
             const TextStyle& style) const;

  // A picture with a caption over it: the caption "<name>Label", one layer
  // up, in the ink that reads best on the picture's colour. What a tap on it
  // does is up to the caller.
  GameObject& face(std::string name, GameObject* parent, const Place& place, std::string picture,
                   const glm::vec4& colour, std::string caption, int captionSize) const;
  // A captioned button that calls an operation of `target`.
  GameObject& button(std::string name, GameObject* parent, const Place& place, std::string caption,
                     const glm::vec4& colour, Component& target, std::string operation,
                     Value argument = Value::none(), int captionSize = kButtonText) const;

  // A flat tint over the whole window, whatever its shape.
  GameObject& cover(std::string name, GameObject* parent, int layer, const glm::vec4& colour) const;

  // Light ink on dark and saturated faces, dark ink on light ones.
  glm::vec4 inkOn(const glm::vec4& face) const;

 private:
  World& world_;
  Palette palette_;
};

}  // namespace ui
}  // namespace cc
