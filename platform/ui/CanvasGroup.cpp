/*
 * Answers how opaque an object is drawn and whether it takes input, by walking from the object up
 * through its parents and looking at the enabled groups on each level.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace cc {

void CanvasGroup::describe(ClassBuilder<CanvasGroup>& c) {
  c.field("alpha", &CanvasGroup::alpha_)
      .field("interactable", &CanvasGroup::interactable_)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .op("SetAlpha", &CanvasGroup::setAlpha);
}

float CanvasGroup::alpha() const {
  // Scripts write the registered field without passing setAlpha(), hence the second clamp here.
  return std::clamp(alpha_, 0.0f, 1.0f);
}

void CanvasGroup::setAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::effectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* level = &object; level; level = level->parent()) {
    for (const CanvasGroup* group : level->getComponents<CanvasGroup>()) {
      // Alphas of 0.5 on the object and 0.5 on its parent give 0.25; without an enabled group the
      // result stays 1.
      if (group->enabled()) alpha *= group->alpha();
    }
  }
  return alpha;
}

bool CanvasGroup::allowsInput(const GameObject& object) {
  for (const GameObject* level = &object; level; level = level->parent()) {
    for (const CanvasGroup* group : level->getComponents<CanvasGroup>()) {
      // One locking group is enough: an interactable group further in can't lift it.
      if (group->enabled() && (!group->interactable_ || !group->blocksRaycasts_)) return false;
    }
  }
  return true;
}

}  // namespace cc
