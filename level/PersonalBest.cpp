/*
 * Compares the time of the latest ride with the level's earlier best and writes the verdict once,
 * as the screen starts. The ride is only read here; newBest and shownText then report what was
 * decided.
 */
#include "level/PersonalBest.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ride/RideRecords.h"

namespace cc {

void PersonalBest::describe(ClassBuilder<PersonalBest>& c) {
  c.field("bestTxt", &PersonalBest::bestTxt)
      .property("newBest", &PersonalBest::newBest)
      .property("shownText", &PersonalBest::shownText);
}

void PersonalBest::start() {
  Text* text = require(bestTxt, "bestTxt");
  if (!text) return;
  const RideRecords* rides = world().findSystem<RideRecords>();
  const std::shared_ptr<const RideRecord> ride = rides ? rides->latest() : nullptr;
  // A ride that never parked has no time to compare, and an unjudged one has no verdict. The whole
  // text object is hidden, so shownText returns an empty string.
  if (!ride || !ride->parkedAfter() || !ride->bestJudged()) {
    text->gameObject().setActive(false);
    return;
  }
  const int thisRide = rideMilliseconds(*ride->parkedAfter());
  newBest_ = ride->newBest();
  text->setText(newBest_ ? "New best! " + rideTimeText(thisRide)
                         : "Time " + rideTimeText(thisRide) + "   Best " +
                               rideTimeText(ride->bestBefore().value_or(thisRide)));
}

std::string PersonalBest::shownText() const {
  const Text* text = bestTxt.get();
  return text && text->gameObject().activeInHierarchy() ? text->text() : std::string();
}

}  // namespace cc
