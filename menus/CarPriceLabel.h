#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Text;

// The garage's line under a car: its name and its price while it is for
// sale, its name and "Owned" once it is the player's, so that a car bought
// (or given) no longer looks as if it still had to be paid for, and
// "Selected" for the owned car the player would ride with. Reads the saved
// ownership every frame and rewrites its words only when they change.
class CarPriceLabel : public Component {
  CC_COMPONENT(CarPriceLabel)
 public:
  static void describe(ClassBuilder<CarPriceLabel>& c);

  int coaster = 1;
  std::string carName;
  std::string priceWords;  // "free", "3000 coins"
  Ref<Text> label;

  // Right when shown, so that no frame of the old words is seen.
  void onEnable() override { update(); }
  void update() override;

  std::string words() const;

 private:
  std::string standing() const;
};

}  // namespace cc
