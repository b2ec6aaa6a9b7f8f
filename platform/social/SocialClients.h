#pragma once

#include "platform/core/Subsystem.h"
#include "platform/social/AppStore.h"
#include "platform/social/ClientEvents.h"
#include "platform/social/OutsideUi.h"
#include "platform/social/SimulatedAndroid.h"
#include "platform/social/SimulatedFacebook.h"
#include "platform/social/SimulatedGameServices.h"
#include "platform/social/WebViewActivity.h"

namespace cc {

// The outside clients of one run of the game, simulated: the Android classes
// (the maker's web-view activity), the Facebook client, the game services and
// the app store, with what they show over the game (OutsideUi). Like a phone's
// clients they start afresh with every launch; only the game-services account
// is kept, in its own file (see SimulatedGameServices::useAccountFile).
//
// The game reaches them through the narrow interfaces (android(), facebook(),
// gameServices()); front ends and tests also use the simulations behind them.
// Answers are delivered in the subsystems' phase of a later frame.
class SocialClients : public Subsystem {
 public:
  explicit SocialClients(World& world);

  AndroidBridge& android() { return android_; }
  FacebookClient& facebook() { return facebook_; }
  GameServicesClient& gameServices() { return gameServices_; }

  SimulatedAndroid& simulatedAndroid() { return android_; }
  WebViewActivity& webView() { return webView_; }
  SimulatedFacebook& simulatedFacebook() { return facebook_; }
  SimulatedGameServices& simulatedGameServices() { return gameServices_; }
  AppStore& appStore() { return appStore_; }
  OutsideUi& outside() { return outside_; }
  const OutsideUi& outside() const { return outside_; }
  ClientEvents& events() { return events_; }

  // The device's back key: true when an outside dialog or screen took it
  // (see OutsideUi::pressBack); otherwise it is the game's.
  bool pressBack() { return outside_.pressBack(); }

  void frameUpdate() override { events_.deliverDue(); }

  // The device's back key as a front end hands it over: the outside dialog or
  // screen showing takes it; with nothing outside showing it is the game's,
  // in the next frame's input phase.
  static void pressDeviceBack(World& world);

 private:
  // Declared first: the clients keep references to these.
  ClientEvents events_;
  OutsideUi outside_;
  SimulatedAndroid android_;
  WebViewActivity webView_;
  SimulatedFacebook facebook_;
  SimulatedGameServices gameServices_;
  AppStore appStore_;
};

}  // namespace cc
