#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Image;
class Text;

// The settings screen's switch for the ride's gauge ("ShowRideGauge": 1
// shown, also when never set; 0 hidden). Like the sound switch it shows its
// face by enabling exactly one of two images.
class RideGaugeSwitch : public Component {
  CC_COMPONENT(RideGaugeSwitch)
 public:
  static void describe(ClassBuilder<RideGaugeSwitch>& c);

  Ref<Image> gauge_On;
  Ref<Image> gauge_Off;
  // "On" or "Off" over the face.
  Ref<Text> caption;

  void start() override;
  void Toggle();

  bool gaugeShown() const { return shown_; }

 private:
  void showFace();

  bool shown_ = true;
};

}  // namespace cc
