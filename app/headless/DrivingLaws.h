#pragma once

namespace cc {

// The laws the driver plans with. Speeds in km/h, distances in metres.
namespace driving {

// What the laws answer where nothing limits the speed.
inline constexpr float kUnlimited = 1.0e4f;

// What the speed control writes for a lever at `lever` in a frame of
// `frameSeconds` of game time: lever x frame time x factor, up to the cap.
float writtenSpeed(float lever, float frameSeconds, float factor, float cap);
// The highest lever position whose written speed is at most `speed`, within
// 0..leverMax; 0 when the frame time is 0 (nothing could be written).
float leverFor(float speed, float frameSeconds, float factor, float leverMax);

// The fastest a car of `mass` kg may take a point of track where the
// curvature across the car is `across` (1/m, signed) and gravity across it is
// `gravityAcross` (m/s^2), when its coupling breaks at a cross force of
// `crossLimit` newtons. Unlimited (a large number) on the straight.
float couplingSafeSpeed(float mass, float crossLimit, float across, float gravityAcross);

// The fastest a train may go `distance` before a point it must pass at
// `speedThere`, braking at `deceleration` m/s^2.
float approachSpeed(float speedThere, float distance, float deceleration);

// Seconds to cover `distance` from `speed`, speeding up at `acceleration`
// m/s^2 until `cruise` (all km/h except the acceleration).
double secondsToCover(float distance, float speed, float cruise, float acceleration);

}  // namespace driving

}  // namespace cc
