/*
 * Fades one image between clear and opaque through the tween system. Opening the screen sizes the
 * image and starts the fade to clear; a later coverScreen call finds the overlay by its object
 * name and starts the fade back to opaque.
 */
#include "menus/BgFade.h"

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The overlay is centred and far larger than the reference screen, so that it
// covers a window of any shape (the reference screen only fits inside it).
constexpr float kCoverFactor = 4.0f;

// Anchor and pivot both sit at the centre, so the extra size spreads evenly to all sides.
void stretchOverScreen(UIRect& rect) {
  rect.setAnchor({0.5f, 0.5f});
  rect.setPivot({0.5f, 0.5f});
  rect.setPosition({0.0f, 0.0f});
  rect.setSize(UIRect::kReferenceResolution * kCoverFactor);
}

}  // namespace

void BgFade::describe(ClassBuilder<BgFade>& c) {
  c.staticField("mee", &BgFade::mee)
      .field("fadeBg", &BgFade::fadeBg)
      .field("fadeInTime", &BgFade::fadeInTime)
      .field("fadeOutTime", &BgFade::fadeOutTime)
      .property("overlayAlpha", &BgFade::overlayAlpha)
      .op("FadeIn", &BgFade::FadeIn)
      .op("FadeOut", &BgFade::FadeOut);
}

// Adds a UIRect where the image's object has none, since the stretching needs one.
void BgFade::start() {
  mee = this;
  if (Image* overlay = require(fadeBg, "fadeBg")) {
    UIRect* rect = overlay->gameObject().getComponent<UIRect>();
    if (!rect) rect = overlay->gameObject().addComponent<UIRect>();
    stretchOverScreen(*rect);
  }
  FadeIn();
}

void BgFade::FadeIn() {
  if (Image* overlay = require(fadeBg, "fadeBg")) {
    world().system<Tweens>().fadeImage(*overlay, 0.0f, fadeInTime).ease(Ease::Linear);
  }
}

void BgFade::FadeOut() {
  if (Image* overlay = require(fadeBg, "fadeBg")) {
    world().system<Tweens>().fadeImage(*overlay, 1.0f, fadeOutTime).ease(Ease::Linear);
  }
}

float BgFade::overlayAlpha() const {
  const Image* overlay = fadeBg.get();
  return overlay ? overlay->alpha() : 0.0f;
}

// Starts the fade and loads nothing itself: a caller that wants the screen covered first has to
// wait fadeOutTime before changing scene.
void BgFade::coverScreen(const Component& caller) {
  GameObject* holder = caller.world().find(names::kFadeOverlay);
  BgFade* overlay = holder ? holder->getComponent<BgFade>() : nullptr;
  if (!overlay) {
    caller.reportMissing("BgFadeObj with its BgFade");
    return;
  }
  overlay->FadeOut();
}

}  // namespace cc
