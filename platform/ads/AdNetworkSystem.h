#pragma once

#include <memory>

#include "platform/core/Subsystem.h"

namespace cc {

class AdNetworks;
class SimulatedAdNetworks;

// A world's link to the ad networks: the clients its front end provides, or,
// for a world made without them, networks that never have an ad. It hands
// the networks' events over once a frame, in the subsystems' phase, so they
// arrive on the main thread in a frame after the call that caused them.
class AdNetworkSystem : public Subsystem {
 public:
  explicit AdNetworkSystem(World& world);
  ~AdNetworkSystem() override;

  AdNetworks& networks() const { return *networks_; }
  // True when the world was made without ad networks.
  bool standIn() const { return standIn_ != nullptr; }

  void frameUpdate() override;

 private:
  std::unique_ptr<SimulatedAdNetworks> standIn_;
  AdNetworks* networks_ = nullptr;
};

}  // namespace cc
