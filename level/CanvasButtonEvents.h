#pragma once

#include "platform/core/Component.h"

namespace cc {

// Handlers of the HUD's on-screen buttons: the track switch and the camera
// view.
class CanvasButtonEvents : public Component {
  CC_COMPONENT(CanvasButtonEvents)
 public:
  static void describe(ClassBuilder<CanvasButtonEvents>& c);

  void tSwitch();
  void ChangeCamView();

 private:
  void switchTrack();
};

}  // namespace cc
