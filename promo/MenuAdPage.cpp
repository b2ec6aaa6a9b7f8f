/*
 * Shows a downloaded picture as a page over the menu and opens its link on a tap. Open only starts
 * a timer of the manager's chosen length; showMenuAd then turns the page on and starts its tweens.
 * The picture arrives separately through SetMenuAdTexture, and the link is read from the manager
 * at the moment of the tap.
 */
#include "promo/MenuAdPage.h"

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "promo/AdManager.h"

namespace cc {

namespace {

constexpr double kFadeInSeconds = 1.0;
constexpr double kCloseButtonSeconds = 0.4;
// With the 0.4 seconds of its spring, the button is at full size about 2.9 seconds after the page
// shows.
constexpr double kCloseButtonDelay = 2.5;

}  // namespace

void MenuAdPage::describe(ClassBuilder<MenuAdPage>& c) {
  c.staticField("instance", &MenuAdPage::instance)
      .field("MenuAdImg", &MenuAdPage::MenuAdImg)
      .field("CloseBtn", &MenuAdPage::CloseBtn)
      .property("isShown", &MenuAdPage::isShown)
      .op("Open", &MenuAdPage::Open)
      .op("showMenuAd", &MenuAdPage::showMenuAd)
      .op("Close", &MenuAdPage::Close)
      .op("MenuAdClick", &MenuAdPage::MenuAdClick)
      .op("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture);
}

void MenuAdPage::awake() {
  instance = this;
  gameObject().setActive(false);
}

void MenuAdPage::Open() {
  const AdManager* manager = require(AdManager::instance, "AdManager");
  if (!manager) return;
  // Called by name, so this string has to follow any renaming of the method.
  invoke("showMenuAd", manager->menuAdDelay);
}

void MenuAdPage::showMenuAd() {
  gameObject().setActive(true);
  Tweens& tweens = world().system<Tweens>();
  // On the real clock: the picture comes in even while the game stands
  // still.
  if (Image* picture = require(MenuAdImg, "MenuAdImg")) {
    tweens.fadeImage(*picture, 1.0f, kFadeInSeconds).realTime();
  }
  if (GameObject* close = require(CloseBtn, "CloseBtn")) {
    // A tween left from an earlier showing would work against the new one and could leave the
    // button part-grown. Cancelling it and setting the scale to 1 gives scaleFrom the full size to
    // end at.
    tweens.cancel(*close);
    close->transform().setLocalScale(glm::vec3(1.0f));
    tweens.scaleFrom(*close, glm::vec3(0.0f), kCloseButtonSeconds)
        .delay(kCloseButtonDelay)
        .ease(Ease::Spring);
  }
}

void MenuAdPage::Close() {
  gameObject().setActive(false);
}

void MenuAdPage::MenuAdClick() {
  const AdManager* manager = require(AdManager::instance, "AdManager");
  if (manager) {
    log().info("MenuAdLink=" + manager->MenuAdLinkTo);
    world().services().openUrl(manager->MenuAdLinkTo);
  }
  // Outside the check, so a tap dismisses the page even when there is no manager to give a link.
  Close();
}

// XMLReader calls this after storing the arrived picture in the manager; an earlier call would
// copy the previous value.
void MenuAdPage::SetMenuAdTexture() {
  const AdManager* manager = require(AdManager::instance, "AdManager");
  Image* picture = require(MenuAdImg, "MenuAdImg");
  if (manager && picture) picture->setPicture(manager->menuAdImg);
}

bool MenuAdPage::isShown() const {
  return gameObject().activeSelf();
}

}  // namespace cc
