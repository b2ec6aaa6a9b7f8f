/*
 * Copies the lead car's measurements into two HUD texts. While the gauge is shown, update finds
 * the telemetry, rounds its figures to what the texts display and compares them with the last ones
 * written. The shown state is read from the store at start, and both start and Toggle go through
 * show, which keeps the flag and the card in step.
 */
#include "ride/TelemetryGauge.h"

#include <algorithm>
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
int tenthsOf(float g) {
  // Rounding to a whole number drops the sign of zero: -0.04 g becomes -0.4 tenths, then 0,
  // printed as +0.0. The clamp keeps the text within 99.9 g either way.
  const long tenths = std::lround(g * 10.0f);
  return static_cast<int>(std::clamp(tenths, -999L, 999L));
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
  // Saved after show, which has already flipped shown_, so the store receives the new state.
  world().store().setInt(keys::showRideGauge, shown_ ? 1 : 0);
}

void TelemetryGauge::show(bool shown) {
  shown_ = shown;
  if (GameObject* card = require(gauge, "gauge")) card->setActive(shown);
}

RideTelemetry* TelemetryGauge::instruments() {
  // The search by name runs only while no telemetry is held, so a lead car that appears late is
  // still picked up.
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
  // In tenths of a g, as shown: the words are made again only when a figure
  // the player can see has changed.
  const std::array<int, 3> tenths{tenthsOf(meter->verticalG()), tenthsOf(meter->lateralG()),
                                  tenthsOf(meter->longitudinalG())};
  Text* text = forcesTxt.get();
  // The starting figures of -1000 lie outside the clamp in tenthsOf, so the first comparison
  // differs and the text gets written.
  if (!text || tenths == shownTenths_) return;
  shownTenths_ = tenths;
  char forces[96];
  std::snprintf(forces, sizeof forces, "V %+.1f g   L %+.1f g\nF %+.1f g", tenths[0] / 10.0,
                tenths[1] / 10.0, tenths[2] / 10.0);
  text->setText(forces);
}

}  // namespace cc
