#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace cc {

class GameServicesClient;

// The game's use of the platform's game services: sign-in (asked the first
// time the main menu opens, silent on later launches once the player agreed),
// the leaderboard and achievement screens, a score report and achievement
// unlocks after completed levels. Nothing is read back from the services, and
// what is reported while signed out is dropped. It lives for the whole run.
class PlayServicesController : public Component {
  CC_COMPONENT(PlayServicesController)
 public:
  static void describe(ClassBuilder<PlayServicesController>& c);

  static inline Ref<PlayServicesController> instance;
  static constexpr size_t kAchievementSlots = 10;

  bool IsCheckedSignIn = false;
  // Level numbers whose level-complete report unlocks the achievement in the
  // same position of AchievementIds.
  std::vector<int> UnlockAchievementsInLvls;
  std::vector<std::string> AchievementIds;

  void awake() override;
  void start() override;

  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

 private:
  GameServicesClient& client() const;
  void authenticate(bool interactive);
};

}  // namespace cc
