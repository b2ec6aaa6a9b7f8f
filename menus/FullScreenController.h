#pragma once

#include "platform/core/Component.h"

namespace cc {

// The first-launch full-screen switch: on the very first launch of an
// installation the app leaves full-screen mode and enters it again a second
// later, which makes the system hide its bars for good. "EnableFullScreen"
// remembers that it happened.
//
// Keep it on an object that survives scene loads: the start scene hands over
// to the menu before the second is up, and a destroyed object's timers are
// dropped.
class FullScreenController : public Component {
  CC_COMPONENT(FullScreenController)
 public:
  static void describe(ClassBuilder<FullScreenController>& c);

  void awake() override;
  void ShowFullScreen();
};

}  // namespace cc
