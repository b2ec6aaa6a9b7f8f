/*
 * Finds the button once, at the moment of the call, so one added to the object afterwards is not
 * hooked.
 */
#include "social/OwnButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace cc {

void listenToOwnButton(Component& owner, std::function<void()> listener) {
  Button* button = owner.gameObject().getComponent<Button>();
  if (!button) {
    owner.reportMissing("Button");
    return;
  }
  button->addListener(owner, std::move(listener));
}

}  // namespace cc
