#include "menus/CarPriceLabel.h"

#include "menus/CoasterSlection.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "state/SavedKeys.h"

namespace cc {

void CarPriceLabel::describe(ClassBuilder<CarPriceLabel>& c) {
  c.field("coaster", &CarPriceLabel::coaster)
      .field("carName", &CarPriceLabel::carName)
      .field("priceWords", &CarPriceLabel::priceWords)
      .field("label", &CarPriceLabel::label)
      .property("words", &CarPriceLabel::words);
}

std::string CarPriceLabel::words() const {
  return carName + " \u2013 " + standing();
}

// The car in view is the one Continue rides with, so an owned car in view
// reads "Selected"; any other owned car just "Owned".
std::string CarPriceLabel::standing() const {
  const bool owned = world().store().getString(keys::coaster(coaster)) == keys::owned;
  if (!owned) return priceWords;
  return coaster == CoasterSlection::currentCoaster ? "Selected" : "Owned";
}

void CarPriceLabel::update() {
  Text* text = label.get();
  if (!text) return;
  const std::string wanted = words();
  if (text->text() != wanted) text->setText(wanted);
}

}  // namespace cc
