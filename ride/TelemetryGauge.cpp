#include "ride/TelemetryGauge.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "ride/RideTelemetry.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// A needle resting on zero reads 0.0, not -0.0.
float steady(float g) {
  return std::fabs(g) < 0.05f ? 0.0f : g;
}

}  // namespace

void TelemetryGauge::describe(ClassBuilder<TelemetryGauge>& c) {
  c.field("gauge", &TelemetryGauge::gauge)
      .field("speedTxt", &TelemetryGauge::speedTxt)
      .field("forcesTxt", &TelemetryGauge::forcesTxt)
      .property("shown", &TelemetryGauge::shown)
      .op("Toggle", &TelemetryGauge::Toggle);
}

void TelemetryGauge::start() {
  show(world().store().getInt(keys::showRideGauge, 1) != 0);
}

void TelemetryGauge::Toggle() {
  show(!shown_);
  world().store().setInt(keys::showRideGauge, shown_ ? 1 : 0);
}

void TelemetryGauge::show(bool shown) {
  shown_ = shown;
  if (GameObject* card = require(gauge, "gauge")) card->setActive(shown);
}

RideTelemetry* TelemetryGauge::instruments() {
  if (RideTelemetry* found = telemetry_.get()) return found;
  GameObject* lead = world().find(names::kLeadCar);
  telemetry_ = lead ? lead->getComponent<RideTelemetry>() : nullptr;
  return telemetry_.get();
}

void TelemetryGauge::update() {
  if (!shown_) return;
  const RideTelemetry* meter = instruments();
  if (!meter) return;
  const int speed = static_cast<int>(std::lround(meter->speed()));
  if (Text* text = speedTxt.get(); text && speed != shownSpeed_) {
    shownSpeed_ = speed;
    text->setText(std::to_string(speed) + " km/h");
  }
  char forces[96];
  std::snprintf(forces, sizeof forces, "V %+.1f g   L %+.1f g\nF %+.1f g",
                steady(meter->verticalG()), steady(meter->lateralG()),
                steady(meter->longitudinalG()));
  if (Text* text = forcesTxt.get(); text && shownForces_ != forces) {
    shownForces_ = forces;
    text->setText(shownForces_);
  }
}

}  // namespace cc
