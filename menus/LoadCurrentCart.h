#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// One entry of the garage's browsing list: the car model it shows
// (currentCart) and the coaster whose ownership, price, viewpoint and lock
// icon apply (cartIndx). Selecting it puts that car in view and sets up the
// continue and buy buttons for it.
class LoadCurrentCart : public Component {
  CC_COMPONENT(LoadCurrentCart)
 public:
  static void describe(ClassBuilder<LoadCurrentCart>& c);

  int currentCart = 1;
  int cartIndx = 1;
  Ref<GameObject> lockImg;

  // Shows the entry's lock image for a coaster not owned. It is not
  // refreshed later in the visit: a car bought now keeps it until the next.
  void start() override;
  void CheckIndx();
};

}  // namespace cc
