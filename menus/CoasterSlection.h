#pragma once

#include "platform/core/Component.h"

namespace cc {

// The garage. Its static currentCoaster is the coaster in view (1 to 6; 0
// until the garage or a level scene first sets it); the level scenes show
// that car and the passengers read it.
class CoasterSlection : public Component {
  CC_COMPONENT(CoasterSlection)
 public:
  static void describe(ClassBuilder<CoasterSlection>& c);

  static inline int currentCoaster = 0;
  static inline Ref<CoasterSlection> _instance;
};

}  // namespace cc
