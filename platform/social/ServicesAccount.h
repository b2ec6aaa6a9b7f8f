#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace cc {

// The player's game-services account as the simulated services keep it on
// this device: whether the player has agreed to sign in here before, the best
// score of each leaderboard and the unlocked achievements. It lives in a small
// text file of its own beside the save (never in the game's key-value store,
// which the game services know nothing of):
//
//   coaster-conductor services account 1
//   consented yes
//   best <leaderboard id> <score>
//   unlocked <achievement id>
//
// A missing file is an account that never agreed; a damaged one counts the
// same (with an error line) and is replaced at the next change. Without a
// path the account lives in memory for this run only.
class ServicesAccount {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  struct Data {
    bool consented = false;
    std::map<std::string, int64_t, std::less<>> bestScores;
    std::set<std::string, std::less<>> unlocked;

    bool operator==(const Data&) const = default;
  };

  // save.db -> save.services.txt, beside it; empty for an empty save path.
  static std::filesystem::path pathBeside(const std::filesystem::path& savePath);

  // The text form above, and back; nullopt for text that is not an account.
  static std::string format(const Data& data);
  static std::optional<Data> parse(std::string_view text);

  ServicesAccount() = default;
  ServicesAccount(std::filesystem::path path, ErrorSink errors);

  // Read from the file at the first use.
  const Data& data();
  void setConsented(bool consented);
  // Keeps the score when it beats the leaderboard's best; true when it did.
  bool offerScore(std::string_view leaderboardId, int64_t score);
  void unlock(std::string_view achievementId);

  const std::filesystem::path& path() const { return path_; }

 private:
  void load();
  void save();
  void reportError(const std::string& text) const;

  std::filesystem::path path_;
  ErrorSink errors_;
  bool loaded_ = false;
  Data data_;
};

}  // namespace cc
