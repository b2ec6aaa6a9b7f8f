/*
 * Turns a tap on a scene object into an action chosen by the object's name. onTap either acts at
 * once or punches the scale and schedules AfterClick, which sends the known names to resume,
 * leave, retry or close the help popup. These actions work on GameManager's static flags and on
 * the pages it refers to, and each starts by setting the time scale back to 1.
 */
#include "level/OnMouseDownBtn.h"

#include <algorithm>
#include <array>
#include <glm/vec3.hpp>
#include <string_view>

#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The action comes 0.2 s before the punch ends, so a button that changes the scene does so while
// it is still swelling.
constexpr double kActionDelaySeconds = 0.3;
constexpr double kPunchSeconds = 0.5;
constexpr float kSmallPunch = 0.1f;
constexpr float kPunch = 0.5f;
// Where the world-space help popup waits, out of view, when it is closed.
constexpr glm::vec3 kHiddenPopupPosition{0.0f, 11.0f, 0.0f};

// The menus' big buttons swell only a little; a full punch would cover their
// neighbours.
bool swellsLittle(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kNames = {"TR_Play", "Menu_Play", "ACH BT",
                                                             "Leader Button", "G_signin"};
  // The whole name must match, including case and spaces; any other name gets the full punch.
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

}  // namespace

void OnMouseDownBtn::describe(ClassBuilder<OnMouseDownBtn>& c) {
  c.field("EnablePress", &OnMouseDownBtn::EnablePress)
      .op("AfterClick", &OnMouseDownBtn::AfterClick);
}

void OnMouseDownBtn::onTap() {
  if (!EnablePress) {
    AfterClick();
    return;
  }
  punch();
  invoke("AfterClick", kActionDelaySeconds);
}

void OnMouseDownBtn::punch() {
  const float amount = swellsLittle(gameObject().name()) ? kSmallPunch : kPunch;
  // The punch leaves z alone: it swells the button only in width and height.
  world().system<Tweens>().punchScale(gameObject(), glm::vec3(amount, amount, 0.0f), kPunchSeconds);
}

void OnMouseDownBtn::AfterClick() {
  // A name outside this chain does nothing here, which is how the menu buttons get the animation
  // without an action.
  const std::string& name = gameObject().name();
  if (name == names::kClosePause || name == names::kPlay) {
    resumeRide();
  } else if (name == "homeBtn") {
    leaveForGarage();
  } else if (name == "retryBtn") {
    retryLevel();
  } else if (name == names::kCloseHelp) {
    closeOtherCartHelp();
  }
}

void OnMouseDownBtn::resumeRide() {
  // Done before the controller is looked up, so the clock runs again even when there is no
  // controller to close the overlay.
  world().time().setTimeScale(1.0f);
  if (GameManager* gm = controller()) {
    gm->cancelPendingTimeStop();
    if (GameObject* page = gm->require(gm->pausePage, "pausePage")) page->setActive(false);
    GameManager::gameIsPause = false;
    if (GameObject* hud = gm->require(gm->HUD, "HUD")) hud->setActive(true);
  }
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
  if (AdManager* ads = AdManager::instance.get()) ads->RunActions(PageType::AdRequest, 1, 0);
}

void OnMouseDownBtn::leaveForGarage() {
  world().time().setTimeScale(1.0f);
  hidePausePage();
  // Static, so the change of scene doesn't clear it; left set, it would carry the pause into the
  // next level.
  GameManager::gameIsPause = false;
  world().loadScene(scenenames::kCoasterSelection);
}

void OnMouseDownBtn::retryLevel() {
  world().time().setTimeScale(1.0f);
  world().reloadScene();
  hidePausePage();
  GameManager::gameIsPause = false;
}

void OnMouseDownBtn::closeOtherCartHelp() {
  world().time().setTimeScale(1.0f);
  // Both the clock and this flag are released before the controller check, so a missing controller
  // can't keep the ride held.
  GameManager::gameIsActive = true;
  GameManager* gm = controller();
  if (!gm) return;
  if (GameObject* popup = gm->require(gm->aiHelpPopUp, "aiHelpPopUp")) {
    // The popup is moved away, not deactivated. At 11 m from the origin it also falls outside the
    // 1 m within which OtherCartWarning counts it as shown, so the caption goes with it.
    popup->transform().setPosition(kHiddenPopupPosition);
  }
}

void OnMouseDownBtn::hidePausePage() {
  GameManager* gm = controller();
  if (!gm) return;
  if (GameObject* page = gm->require(gm->pausePage, "pausePage")) page->setActive(false);
}

GameManager* OnMouseDownBtn::controller() {
  return require(GameManager::_instance, "GameManager._instance");
}

}  // namespace cc
