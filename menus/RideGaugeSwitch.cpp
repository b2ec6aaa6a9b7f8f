/*
 * Keeps a saved on/off choice and draws it. start reads the stored number into shown_; Toggle
 * flips it, saves it and redraws. showFace sets both images and the caption from shown_ alone, so
 * they agree.
 */
#include "menus/RideGaugeSwitch.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SavedKeys.h"

namespace cc {

void RideGaugeSwitch::describe(ClassBuilder<RideGaugeSwitch>& c) {
  c.field("gauge_On", &RideGaugeSwitch::gauge_On)
      .field("gauge_Off", &RideGaugeSwitch::gauge_Off)
      .field("caption", &RideGaugeSwitch::caption)
      .property("gaugeShown", &RideGaugeSwitch::gaugeShown)
      .op("Toggle", &RideGaugeSwitch::Toggle);
}

void RideGaugeSwitch::start() {
  // Any stored number except 0 counts as shown.
  shown_ = world().store().getInt(keys::showRideGauge, 1) != 0;
  showFace();
}

void RideGaugeSwitch::Toggle() {
  shown_ = !shown_;
  world().store().setInt(keys::showRideGauge, shown_ ? 1 : 0);
  showFace();
}

void RideGaugeSwitch::showFace() {
  if (Image* on = require(gauge_On, "gauge_On")) on->setEnabled(shown_);
  if (Image* off = require(gauge_Off, "gauge_Off")) off->setEnabled(!shown_);
  // The caption is optional: unlike the two images, a missing one is not reported.
  if (Text* words = caption.get()) words->setText(shown_ ? "On" : "Off");
}

}  // namespace cc
