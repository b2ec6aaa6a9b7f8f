#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace cc {

class GameObject;
class SceneRegistry;
class World;

// The menu and result screens as scene data.
//
// Screens are UI widgets (UIRect, laid out for the 1280x720 reference screen)
// with Text, Image, Button and CanvasGroup components, built with the game's
// UiBuilder (scenes/UiBuilder.h), as the ride's HUD is. Widgets hang from the
// window's edges and corners, so that a window of another shape spreads them
// apart without letting them meet. Every screen has the fade overlay
// "BgFadeObj" (the top layer), a camera tagged "MainCamera" (where the click
// sounds play) and, except the loading screen, a NavigateBack for the
// device's back key. The level strip of level selection slides its buttons
// by moving their parent: a widget's drawn place is its UIRect plus the world
// x/y of its transform.
//
// World objects that the renderer draws as primitive shapes (the coaster car
// models and the garage) carry the tag
//     "Primitive:<shape>:<#rrggbb>"      shape: box, sphere or cylinder
// and are drawn at their world pose with the full extents given by their
// world scale, in metres (a cylinder stands along its y axis). Objects
// without such a tag, such as the model roots, are not drawn themselves.

// The six coaster cars of the game, index = coaster number - 1.
struct CoasterCar {
  std::string_view name;
  int price;  // in coins; the first car is free
  std::string_view bodyColour;
  std::string_view trimColour;
};

inline constexpr std::array<CoasterCar, 6> kCoasterCars{{
    {"Red Comet", 0, "#d62828", "#f1f1f1"},
    {"Blue Streak", 5000, "#1d5fd1", "#ffd23f"},
    {"Green Viper", 10000, "#2e9e44", "#1b1b1b"},
    {"Golden Eagle", 15000, "#e0a800", "#7a4a1e"},
    {"Purple Phantom", 22000, "#7b2cbf", "#c9ccd3"},
    {"Midnight Dragon", 30000, "#1f1f2b", "#ff7a00"},
}};

// Appends "Menu", "Loading", "LevelSelection", "CoasterSelection",
// "Settings", "LevelComplete" and "LevelFailed", in that order. "Menu" must
// land at build position 1.
void addMenuScenes(SceneRegistry& scenes);

// The start scene (build position 0): the advertising framework's persistent
// object, whose ad manager opens the main menu (build position 1) once per
// launch, and the first-launch full-screen switch. See StartScene.h.
void addStartScene(SceneRegistry& scenes);

// Describes the menu classes ahead of their first use, so that a new run
// resets their static fields and scripts reach them before any instance.
void registerMenuClasses();

// The display model of coaster car `number` (1 to 6): an object
// "Coaster<number>" tagged with the window's model of that car, its wheels
// on the rails at the object's origin, facing +z. For the garage and the level scenes'
// CurrentCoasterCart.
GameObject& addCoasterModel(World& world, int number, GameObject* parent = nullptr);
// All six, index = coaster number - 1, every one active.
std::vector<Ref<GameObject>> addCoasterModels(World& world, GameObject* parent = nullptr);

}  // namespace cc
