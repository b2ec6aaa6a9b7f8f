#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// Fades and locks a whole part of a screen at once: the object and everything
// below it. Only enabled groups count.
class CanvasGroup : public Component {
  CC_COMPONENT(CanvasGroup)

 public:
  static void describe(ClassBuilder<CanvasGroup>& c);

  // 0..1; a script may write any number, it reads back clamped.
  float alpha() const;
  void setAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  // Off: the player's pointer passes through the group's widgets.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // The product of the alphas of the enabled groups on the object and its
  // ancestors: how opaque the renderer draws the object.
  static float effectiveAlpha(const GameObject& object);
  // False when an enabled group on the object or an ancestor is not
  // interactable or lets the pointer pass through: its buttons and sliders
  // can't be used.
  static bool allowsInput(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace cc
