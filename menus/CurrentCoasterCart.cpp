/*
 * Turns on the one car model that matches the garage's static choice and turns the others off,
 * once at scene start.
 */
#include "menus/CurrentCoasterCart.h"

#include <string>

#include "menus/CoasterSlection.h"
#include "platform/core/GameObject.h"

namespace cc {

void CurrentCoasterCart::describe(ClassBuilder<CurrentCoasterCart>& c) {
  c.field("allCoasters", &CurrentCoasterCart::allCoasters);
}

void CurrentCoasterCart::start() {
  if (CoasterSlection::currentCoaster == 0) CoasterSlection::currentCoaster = 1;
  const int shown = CoasterSlection::currentCoaster - 1;
  // Checked before any model is hidden, so a number without a model leaves the scene's display as
  // it was.
  if (shown < 0 || shown >= static_cast<int>(allCoasters.size()) || !allCoasters[shown].get()) {
    reportMissing("allCoasters[" + std::to_string(shown) + "]");
    return;
  }
  for (const Ref<GameObject>& model : allCoasters) {
    if (GameObject* hidden = model.get()) hidden->setActive(false);
  }
  allCoasters[shown].get()->setActive(true);
}

}  // namespace cc
