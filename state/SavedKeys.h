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

}  // namespace cc::keys
