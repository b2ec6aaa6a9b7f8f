#pragma once

namespace cc {

class AdMobClient;
class IronSourceClient;
class VendorAdsClient;
class Time;

// The three ad networks' clients, as the front end provides them to a world.
// Their events reach the game on the main thread, from the frame loop
// (deliverEvents, once a frame), never inside the call that caused them.
class AdNetworks {
 public:
  virtual ~AdNetworks() = default;

  virtual AdMobClient& admob() = 0;
  virtual IronSourceClient& ironSource() = 0;
  virtual VendorAdsClient& vendor() = 0;

  // The clock of the world now using the networks (null when it goes):
  // load times and "a later frame" are measured on it.
  virtual void attachClock(const Time* /*clock*/) {}
  // Hands the events that are due to their handlers.
  virtual void deliverEvents() {}
};

}  // namespace cc
