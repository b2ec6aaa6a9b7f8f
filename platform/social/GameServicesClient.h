#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cc {

class Component;

// The platform's game services as the game uses them: sign-in, one default
// leaderboard, the leaderboard and achievement screens, achievement progress
// and score reports. Answers arrive on the main thread in a later frame, only
// while the asking component lives.
class GameServicesClient {
 public:
  enum class SignIn { Silent, Interactive };

  virtual ~GameServicesClient() = default;

  // Initialisation with the default client configuration, and activation as
  // the platform the game talks to. Nothing works before activation.
  virtual void initialize(bool debugLogging) = 0;
  virtual void activate() = 0;
  virtual void setDefaultLeaderboard(std::string leaderboardId) = 0;

  virtual bool isAuthenticated() const = 0;
  virtual void authenticate(SignIn mode, Component& asker, std::function<void(bool)> done) = 0;

  // Open over the game; nothing opens while signed out.
  virtual void showLeaderboardScreen() = 0;
  virtual void showAchievementsScreen() = 0;

  // The answers say whether the report was taken (signed in, known identifier).
  virtual void reportProgress(std::string achievementId, double percent, Component& asker,
                              std::function<void(bool)> done) = 0;
  virtual void reportScore(int64_t score, std::string leaderboardId, Component& asker,
                           std::function<void(bool)> done) = 0;

  // A one-line description of the client, for the log.
  virtual std::string textForm() const = 0;
};

}  // namespace cc
