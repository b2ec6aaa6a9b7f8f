#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace cc {

class Component;
class RailCart;
class Rigidbody;

// What a crash does to the player's train: every car leaves the rails (its
// cart component disabled), weighs 100 as a wreck, and the chase camera
// closes in on it. Shared by the over-speed and broken-coupling crashes;
// missing parts are reported through `reporter`.
void wreckTrain(const Component& reporter, const std::vector<Ref<RailCart>>& carts);

// Takes a car off the rails, whatever threw it off: its debris breaks off,
// and from now on it weighs as a wreck and hits the track's supports. Returns
// the car's body, or null when it has none (the caller's to report).
Rigidbody* leaveRailsAsWreck(RailCart& cart);

// The mass a car has once it has left the rails in a crash or derailment.
inline constexpr float kWreckMass = 100.0f;

}  // namespace cc
