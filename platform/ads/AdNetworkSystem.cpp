/*
 * Ties a world to its ad networks for as long as the world lives: it lends them the clock, and
 * delivers their events once a frame.
 */
#include "platform/ads/AdNetworkSystem.h"

#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/World.h"

namespace cc {

AdNetworkSystem::AdNetworkSystem(World& world) : Subsystem(world) {
  networks_ = world.adNetworks();
  if (!networks_) {
    standIn_ = std::make_unique<SimulatedAdNetworks>();
    standIn_->setAllEmpty();
    standIn_->setVendorSupported(false);
    networks_ = standIn_.get();
  }
  networks_->attachClock(&world.time());
}

AdNetworkSystem::~AdNetworkSystem() {
  // The networks may outlive this world, and must not keep its clock.
  networks_->attachClock(nullptr);
}

void AdNetworkSystem::frameUpdate() {
  networks_->deliverEvents();
}

}  // namespace cc
