/*
 * Moves a popup above its rest at once, then tweens it back down in local space.
 */
#include "promo/PopUpSlide.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace cc {

namespace {
constexpr float kDropHeight = 1000.0f;
constexpr double kDropSeconds = 0.4;
}  // namespace

void slideInFromAbove(World& world, GameObject& popUp, const glm::vec3& rest) {
  // Measured from `rest`, not from the current position, so repeated openings don't drift: a rest
  // at y 50 starts at 1050.
  popUp.transform().setLocalPosition(rest + glm::vec3(0.0f, kDropHeight, 0.0f));
  world.system<Tweens>().move(popUp, rest, kDropSeconds, TweenSpace::Local).ease(Ease::Spring);
}

}  // namespace cc
