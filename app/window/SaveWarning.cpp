/*
 * Turns a save status into a backing strip and a line of text at the bottom of the screen, or into
 * nothing when saving works. The text object is a child of the strip, both get their rectangle
 * from the same helper, and the strip is then marked to outlive scene loads.
 */
#include "app/window/SaveWarning.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace cc {

namespace {

// Above every screen, popup and fade of the game: the warning must stay readable.
constexpr int kWarningLayer = 1000;
// Between the corner buttons of the menus.
constexpr glm::vec2 kStripSize{780.0f, 34.0f};
// Measured from the bottom edge to the strip's middle: with a height of 34 it covers 4 to 38.
constexpr glm::vec2 kStripOffset{0.0f, 21.0f};
constexpr int kWarningTextSize = 18;
constexpr glm::vec4 kStripColour{0.35f, 0.05f, 0.05f, 0.88f};
constexpr glm::vec4 kWarningInk{1.0f, 0.93f, 0.6f, 1.0f};

// A save in use elsewhere wins over any reason given. Otherwise the reason is set inside a
// sentence, so it should be a phrase with no full stop of its own.
std::string warningFor(const SaveStatus& status) {
  if (status.inUseElsewhere) {
    return "The game is already running on this save: this window saves nothing. Close it to "
           "quit.";
  }
  return "Progress is not being saved: " + status.reason + ".";
}

UIRect& placeAtTheBottom(GameObject& object) {
  auto* rect = object.addComponent<UIRect>();
  rect->setAnchor({0.5f, 0.0f});
  rect->setPivot({0.5f, 0.5f});
  rect->setPosition(kStripOffset);
  rect->setSize(kStripSize);
  rect->setLayer(kWarningLayer);
  return *rect;
}

}  // namespace

// The status is read once, at the call: the strip neither appears, changes nor goes away if saving
// fails or recovers later.
void showSaveWarning(World& world, const SaveStatus& status) {
  if (status.saving) return;
  GameObject& strip = world.createObject("SaveWarning");
  placeAtTheBottom(strip);
  auto* backing = strip.addComponent<Image>();
  backing->setPicture("panel");
  backing->setColor(kStripColour);

  GameObject& words = world.createObject("SaveWarningText", &strip);
  placeAtTheBottom(words);
  auto* text = words.addComponent<Text>();
  text->setText(warningFor(status));
  text->setFontSize(kWarningTextSize);
  text->setColor(kWarningInk);
  world.keepAcrossLoads(strip);
}

}  // namespace cc
