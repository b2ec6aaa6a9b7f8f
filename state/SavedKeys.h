#pragma once

#include <string>
#include <string_view>

// The keys of the saved game, exactly as they are stored. Every screen reads
// and writes the store directly with these at the moment a value changes.
namespace cc::keys {

inline constexpr std::string_view totalMoney = "totalMoney";
inline constexpr std::string_view totalScore = "totalScore";
inline constexpr std::string_view unlockLevels = "unlockLevels";
inline constexpr std::string_view soundKey = "soundKey";
inline constexpr std::string_view sessionCount = "SessionCount";
inline constexpr std::string_view isGotWelcomeGift = "IsGotWelcomeGift";
inline constexpr std::string_view isRated = "IsRated";
inline constexpr std::string_view isFBShared = "IsFBShared";
inline constexpr std::string_view facebookUsed = "FacebookUsed";
inline constexpr std::string_view twitterUsed = "TwitterUsed";
inline constexpr std::string_view youtubeUsed = "YoutubeUsed";
inline constexpr std::string_view instagramUsed = "InstagramUsed";
inline constexpr std::string_view socialButtonType = "ScocialBtnType";
inline constexpr std::string_view lastShownMoreGamesIndex = "LastShownMGIndex";
inline constexpr std::string_view enableFullScreen = "EnableFullScreen";
inline constexpr std::string_view isGoogleAuthenticate = "IsGoogleAuthenticate";
inline constexpr std::string_view myCoins = "MyCoins";

// Ownership of coaster car n (1 to 6): "coaster" + n; "unlock" means owned.
inline std::string coaster(int number) {
  return "coaster" + std::to_string(number);
}
inline constexpr std::string_view owned = "unlock";
inline constexpr std::string_view notOwned = "lock";

// ---- Keys of the game's own, beyond the ones above.

// Level n's best completion time, in whole milliseconds of ride time (from
// the moment the ride is let go until the train parks): "BestTime" + n.
// Absent until the level is first completed; written alone, when a ride
// beats it.
inline std::string bestTime(int level) {
  return "BestTime" + std::to_string(level);
}
// Whether the ride shows its gauge of speed and forces: 1 shown (also when
// absent), 0 hidden. The settings screen and the window's G key switch it.
inline constexpr std::string_view showRideGauge = "ShowRideGauge";

}  // namespace cc::keys
