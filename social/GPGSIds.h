#pragma once

// The identifiers the game-services console issued for Coaster Conductor: one
// leaderboard and five achievements. A build for another console entry
// changes only these.
namespace cc::GPGSIds {

inline constexpr const char* leaderboard_high_score = "CgkIq7ru8c4YEAIQAQ";
inline constexpr const char* achievement_starry_ride = "CgkIq7ru8c4YEAIQAg";
inline constexpr const char* achievement_speedster = "CgkIq7ru8c4YEAIQAw";
inline constexpr const char* achievement_roller_roller = "CgkIq7ru8c4YEAIQBA";
inline constexpr const char* achievement_roller_train_driver = "CgkIq7ru8c4YEAIQBQ";
inline constexpr const char* achievement_supeeeeeerrrr = "CgkIq7ru8c4YEAIQBg";

}  // namespace cc::GPGSIds
