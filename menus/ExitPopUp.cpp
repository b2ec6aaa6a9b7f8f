/*
 * Opens and closes one panel object and quits the game when the player confirms. awake publishes
 * the component in the static instance and hides the panel; after that Show and NoClick only
 * switch the panel's active flag, which isShown reads back.
 */
#include "menus/ExitPopUp.h"

#include "platform/core/World.h"

namespace cc {

void ExitPopUp::describe(ClassBuilder<ExitPopUp>& c) {
  c.staticField("instance", &ExitPopUp::instance)
      .field("ExitInNoNet", &ExitPopUp::ExitInNoNet)
      .field("PopUp", &ExitPopUp::PopUp)
      .field("YesBtn", &ExitPopUp::YesBtn)
      .field("NoBtn", &ExitPopUp::NoBtn)
      .op("YesClick", &ExitPopUp::YesClick)
      .op("NoClick", &ExitPopUp::NoClick)
      .op("Show", &ExitPopUp::Show);
}

void ExitPopUp::awake() {
  instance = this;
  if (GameObject* panel = require(ExitInNoNet, "ExitInNoNet")) panel->setActive(false);
}

void ExitPopUp::YesClick() {
  world().quit();
}

void ExitPopUp::NoClick() {
  if (GameObject* panel = require(ExitInNoNet, "ExitInNoNet")) panel->setActive(false);
}

void ExitPopUp::Show() {
  if (GameObject* panel = require(ExitInNoNet, "ExitInNoNet")) panel->setActive(true);
}

// A missing panel counts as closed, without a report.
bool ExitPopUp::isShown() const {
  const GameObject* panel = ExitInNoNet.get();
  return panel && panel->activeSelf();
}

}  // namespace cc
