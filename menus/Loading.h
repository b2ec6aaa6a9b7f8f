#pragma once

#include <string>

#include "platform/core/Component.h"

namespace cc {

// The loading screen. Its static nextlevel names the scene it opens; whoever
// sends the player here writes it first ("Menu" when unset or empty).
class Loading : public Component {
  CC_COMPONENT(Loading)
 public:
  static void describe(ClassBuilder<Loading>& c);

  static inline std::string nextlevel;
  static inline Ref<Loading> instance;
  static inline Ref<Loading> _instance;
};

}  // namespace cc
