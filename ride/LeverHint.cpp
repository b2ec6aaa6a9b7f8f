#include "ride/LeverHint.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// The glow swells and shrinks about twice a second: enough to catch the eye
// in the corner of the screen without flashing.
constexpr double kPulsesPerSecond = 1.6;
constexpr float kPulseGrowth = 0.12f;

}  // namespace

void LeverHint::describe(ClassBuilder<LeverHint>& c) {
  c.field("lever", &LeverHint::lever)
      .field("hint", &LeverHint::hint)
      .field("glow", &LeverHint::glow)
      .property("showing", &LeverHint::showing);
}

bool LeverHint::rideMayGoOn() {
  if (GameManager::gameIsPause || world().time().timeScale() == 0.0f) return false;
  const GameManager* gm = GameManager::_instance.get();
  const GameObject* hud = gm ? gm->HUD.get() : nullptr;
  // The HUD is down in the opening shot, at stations, when parked and when
  // the ride is lost: no hint then.
  if (!hud || !hud->activeInHierarchy()) return false;
  const Slider* slider = lever.get();
  return slider && slider->acceptsInput() && slider->value() >= kLeverUp;
}

bool LeverHint::trainStands() {
  if (!leadBody_) {
    GameObject* lead = world().find(names::kLeadCar);
    leadBody_ = lead ? lead->getComponent<Rigidbody>() : nullptr;
  }
  const Rigidbody* body = leadBody_.get();
  return body && glm::length(body->velocity) < kStandingSpeed;
}

void LeverHint::update() {
  if (rideMayGoOn() && trainStands()) {
    standing_ += world().time().deltaTime();
  } else {
    standing_ = 0.0;
  }
  show(standing_ >= kStandingSeconds);
  if (showing_) pulse();
}

void LeverHint::show(bool shown) {
  if (shown == showing_) return;
  showing_ = shown;
  if (GameObject* words = require(hint, "hint")) words->setActive(shown);
  if (GameObject* ring = require(glow, "glow")) ring->setActive(shown);
}

void LeverHint::pulse() {
  GameObject* ring = glow.get();
  if (!ring) return;
  const double phase = world().time().unscaledTime() * kPulsesPerSecond * 2.0 * std::numbers::pi;
  const float scale = 1.0f + kPulseGrowth * static_cast<float>(0.5 + 0.5 * std::sin(phase));
  ring->transform().setLocalScale({scale, scale, 1.0f});
}

}  // namespace cc
