#pragma once

// The game's fixed numbers that several screens and the driver agree on.
namespace cc::rules {

// The levels of the game, numbered 1 to kLevelCount.
inline constexpr int kLevelCount = 15;
// The level that teaches the controls: the lever writes no speeds there and
// its hands hold the ride until the player answers them.
inline constexpr int kTutorialLevel = 1;

}  // namespace cc::rules
