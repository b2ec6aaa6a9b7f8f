#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/social/GameServicesClient.h"
#include "platform/social/ServicesAccount.h"

namespace cc {

class ClientEvents;
class Log;
class OutsideUi;
struct OutsidePanel;

// The game services on a desktop. The game's console entry (its leaderboard
// and achievements with their names) is told to the client by the game; the
// player's account lives in its own file beside the save (ServicesAccount).
// Silent sign-in works only for an account that agreed before on this device;
// interactive sign-in asks the player in a dialog, and agreeing is remembered.
class SimulatedGameServices : public GameServicesClient {
 public:
  static constexpr const char* kPlayerName = "Casey Rider";
  // How many of this run's reported scores the leaderboard screen lists.
  static constexpr size_t kListedScores = 8;

  SimulatedGameServices(OutsideUi& outside, ClientEvents& events, Log& log);

  void initialize(bool debugLogging) override;
  void activate() override;
  void setDefaultLeaderboard(std::string leaderboardId) override;

  bool isAuthenticated() const override { return signedIn_; }
  void authenticate(SignIn mode, Component& asker, std::function<void(bool)> done) override;

  void showLeaderboardScreen() override;
  void showAchievementsScreen() override;

  void reportProgress(std::string achievementId, double percent, Component& asker,
                      std::function<void(bool)> done) override;
  void reportScore(int64_t score, std::string leaderboardId, Component& asker,
                   std::function<void(bool)> done) override;

  std::string textForm() const override;

  // ---- the console entry and the device, for the game's set-up, front ends and tests
  void defineLeaderboard(std::string id, std::string name);
  void defineAchievement(std::string id, std::string name);
  // Where the account lives (see ServicesAccount::pathBeside); empty keeps it in memory.
  void useAccountFile(std::filesystem::path path);
  bool consented() { return account_.data().consented; }
  // A player who agreed (or withdrew) outside the game, on the services' own settings.
  void setConsented(bool consented) { account_.setConsented(consented); }
  bool isUnlocked(std::string_view achievementId) {
    return account_.data().unlocked.contains(achievementId);
  }
  // This run's reports to a leaderboard, oldest first.
  std::vector<int64_t> reportedScores(std::string_view leaderboardId) const;
  const std::string& defaultLeaderboard() const { return defaultLeaderboard_; }
  bool isActive() const { return active_; }

 private:
  struct Entry {
    std::string id;
    std::string name;
  };
  struct PendingSignIn {
    Ref<Component> asker;
    std::function<void(bool)> done;
  };

  void answer(Component& asker, std::function<void(bool)> done, bool result);
  void askToSignIn(Component& asker, std::function<void(bool)> done);
  void finishInteractiveSignIn(bool agreed);
  const Entry* findEntry(const std::vector<Entry>& entries, std::string_view id) const;
  std::string nameOfLeaderboard(std::string_view id) const;
  OutsidePanel leaderboardPanel();
  OutsidePanel achievementsPanel();
  void debug(const std::string& text);

  OutsideUi& outside_;
  ClientEvents& events_;
  Log& log_;
  ServicesAccount account_;
  bool initialised_ = false;
  bool debugLogging_ = false;
  bool active_ = false;
  bool signedIn_ = false;
  std::string defaultLeaderboard_;
  std::vector<Entry> leaderboards_;
  std::vector<Entry> achievements_;
  std::map<std::string, std::vector<int64_t>, std::less<>> reported_;
  std::vector<PendingSignIn> pendingSignIns_;
};

}  // namespace cc
