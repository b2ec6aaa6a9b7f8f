#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;
class RideTelemetry;
class Text;

// The ride's gauge in the HUD: the lead car's speed and the forces its riders
// feel, as the telemetry measures them, rewritten every frame. Shown while
// "ShowRideGauge" says so; Toggle switches it and keeps the choice.
class TelemetryGauge : public Component {
  CC_COMPONENT(TelemetryGauge)
 public:
  static void describe(ClassBuilder<TelemetryGauge>& c);

  // The card that shows (a child, so that this keeps running while hidden).
  Ref<GameObject> gauge;
  Ref<Text> speedTxt;
  Ref<Text> forcesTxt;

  void start() override;
  void update() override;

  void Toggle();
  bool shown() const { return shown_; }

 private:
  void show(bool shown);
  RideTelemetry* instruments();

  Ref<RideTelemetry> telemetry_;
  bool shown_ = true;
  // What the texts say now: rewritten only when the figures change.
  int shownSpeed_ = -1;
  std::array<int, 3> shownTenths_{-1000, -1000, -1000};
};

}  // namespace cc
