#pragma once

#include "platform/core/Component.h"

namespace cc {

class Text;

// A diagnostic label: the number of launches, half a second after its
// screen starts, while `isSessionNavteCount` is on.
class Session_N_PageNav_CountDisplay : public Component {
  CC_COMPONENT(Session_N_PageNav_CountDisplay)
 public:
  static void describe(ClassBuilder<Session_N_PageNav_CountDisplay>& c);

  bool isSessionNavteCount = false;
  Ref<Text> label;

  void start() override;
  void ShowSessionCount();
};

}  // namespace cc
