/*
 * Fills a label once, at start, from the saved best time of its level, or switches the label's
 * object off.
 */
#include "menus/BestTimeLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "ride/RideRecord.h"
#include "state/SavedKeys.h"

namespace cc {

void BestTimeLabel::describe(ClassBuilder<BestTimeLabel>& c) {
  c.field("level", &BestTimeLabel::level).field("label", &BestTimeLabel::label);
}

void BestTimeLabel::start() {
  Text* text = require(label, "label");
  if (!text) return;
  KeyValueStore& store = world().store();
  const std::string key = keys::bestTime(level);
  // Asks for the key itself, so a stored 0 still shows as a time.
  if (!store.hasKey(key)) {
    text->gameObject().setActive(false);
    return;
  }
  text->setText("Best " + rideTimeText(store.getInt(key)));
}

}  // namespace cc
