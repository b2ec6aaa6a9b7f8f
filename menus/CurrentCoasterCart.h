#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// The coaster display of a level scene: shows the car model chosen in the
// garage (coaster 1 when none was chosen in this run) and hides the others.
class CurrentCoasterCart : public Component {
  CC_COMPONENT(CurrentCoasterCart)
 public:
  static void describe(ClassBuilder<CurrentCoasterCart>& c);

  // The level scene's car models, index = coaster number - 1.
  std::vector<Ref<GameObject>> allCoasters;

  void start() override;
};

}  // namespace cc
