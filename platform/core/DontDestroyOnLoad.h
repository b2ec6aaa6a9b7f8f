#pragma once

#include "platform/core/Component.h"

namespace cc {

// Keeps its object (its root, with everything under it) across scene loads.
class DontDestroyOnLoad : public Component {
  CC_COMPONENT(DontDestroyOnLoad)
  void awake() override;
};

}  // namespace cc
