/*
 * Writes the stored launch count into a label a short time after its screen starts, if the flag is
 * set.
 */
#include "promo/Session_N_PageNav_CountDisplay.h"

#include <string>

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {
constexpr double kShowDelay = 0.5;
}  // namespace

void Session_N_PageNav_CountDisplay::describe(ClassBuilder<Session_N_PageNav_CountDisplay>& c) {
  c.field("isSessionNavteCount", &Session_N_PageNav_CountDisplay::isSessionNavteCount)
      .field("label", &Session_N_PageNav_CountDisplay::label)
      .op("ShowSessionCount", &Session_N_PageNav_CountDisplay::ShowSessionCount);
}

void Session_N_PageNav_CountDisplay::start() {
  // The flag is read only here: turning it on after the start schedules nothing, and with it off
  // the label keeps its own text.
  if (isSessionNavteCount) invoke("ShowSessionCount", kShowDelay);
}

void Session_N_PageNav_CountDisplay::ShowSessionCount() {
  if (Text* text = require(label, "label")) {
    // With no count stored yet, the label reads "SessionCount=1".
    text->setText("SessionCount=" + std::to_string(world().store().getInt(keys::sessionCount, 1)));
  }
}

}  // namespace cc
