/*
 * Signs the player in and passes screens, scores and achievements on to the game-services client.
 * Sign-in attempts end in SignInCallback, whose saved flag decides whether CheckAutoSignIn asks
 * the player or signs in silently on a later run. The screens and reports go by the client's live
 * sign-in state and not by that flag. start sets the client up and fills in the achievement ids,
 * so it has to come before the other calls.
 */
#include "social/PlayServicesController.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/social/SocialClients.h"
#include "platform/store/KeyValueStore.h"
#include "social/GPGSIds.h"
#include "state/SavedKeys.h"

namespace cc {

namespace {

// The progress sent with every achievement report: the full amount at once, never a part.
constexpr double kUnlocked = 100.0;

std::string trueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void PlayServicesController::describe(ClassBuilder<PlayServicesController>& c) {
  c.staticField("instance", &PlayServicesController::instance)
      .field("IsCheckedSignIn", &PlayServicesController::IsCheckedSignIn)
      .field("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls)
      .field("AchievementIds", &PlayServicesController::AchievementIds)
      .op("CheckAutoSignIn", &PlayServicesController::CheckAutoSignIn)
      .op("SignIn", &PlayServicesController::SignIn)
      .op("SignInCallback", &PlayServicesController::SignInCallback)
      .op("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards)
      .op("ShowAchievements", &PlayServicesController::ShowAchievements)
      .op("Check_UnlockAchievement", &PlayServicesController::Check_UnlockAchievement)
      .op("SubmitScoreToLB", &PlayServicesController::SubmitScoreToLB);
}

GameServicesClient& PlayServicesController::client() const {
  return world().system<SocialClients>().gameServices();
}

void PlayServicesController::awake() {
  instance = this;
  // Cleared here so that each run makes its own sign-in check, whatever the field held before.
  IsCheckedSignIn = false;
  // Empty slots keep the table at its full size until start puts the ids in.
  AchievementIds.assign(kAchievementSlots, std::string());
}

void PlayServicesController::start() {
  // The client is initialised and activated first; the default leaderboard and the sign-in state
  // are touched only after that.
  client().initialize(true);
  client().activate();
  client().setDefaultLeaderboard(GPGSIds::leaderboard_high_score);
  log().info("---------- play services authenticated=" + trueFalse(client().isAuthenticated()));
  // Ten positions share five achievements: 0 to 4 have one each, 5 to 7 repeat the first and 8 and
  // 9 repeat the second. The assignment replaces whatever the list held before start.
  AchievementIds = {
      GPGSIds::achievement_starry_ride,   GPGSIds::achievement_speedster,
      GPGSIds::achievement_roller_roller, GPGSIds::achievement_roller_train_driver,
      GPGSIds::achievement_supeeeeeerrrr, GPGSIds::achievement_starry_ride,
      GPGSIds::achievement_starry_ride,   GPGSIds::achievement_starry_ride,
      GPGSIds::achievement_speedster,     GPGSIds::achievement_speedster,
  };
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  log().info("----------------CheckAutoSignIn 111111");
  // The flag is text, and a key that was never saved reads as "false", so a new player gets the
  // interactive sign-in.
  if (world().store().getString(keys::isGoogleAuthenticate, "false") == "false") {
    log().info("----------------CheckAutoSignIn 222222222");
    SignIn();
  } else {
    log().info("----------------CheckAutoSignIn 333333");
    log().info("------------ Google Authenticating in background");
    authenticate(false);
  }
  // Set once an attempt is begun, without waiting for its result: a failed or refused sign-in is
  // not tried again from here in the same run.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  log().info("----------- playservices 111111111");
  // Returning here means SignInCallback does not run for a player who is signed in already.
  if (client().isAuthenticated()) return;
  log().info("----------- playservices 222222222");
  authenticate(true);
}

void PlayServicesController::authenticate(bool interactive) {
  const auto mode =
      interactive ? GameServicesClient::SignIn::Interactive : GameServicesClient::SignIn::Silent;
  // Both modes answer to the same callback, so a silent success simply saves the flag again.
  client().authenticate(mode, *this, [this](bool success) { SignInCallback(success); });
}

void PlayServicesController::SignInCallback(bool success) {
  if (!success) {
    // The saved flag is left as it was: a player who signed in once stays on the silent path, and
    // one who never did is asked again on the next run.
    log().info("(Dudozivozir) Sign-in failed...");
    return;
  }
  log().info(" Signed in!");
  world().store().setString(keys::isGoogleAuthenticate, "true");
}

void PlayServicesController::ShowLeaderBoards() {
  log().info("ShowLeaderBoards called");
  if (client().isAuthenticated()) {
    log().info("ShowLeaderBoards UI called instance=" + client().textForm());
    client().showLeaderboardScreen();
    return;
  }
  // The screen does not open by itself after this sign-in.
  SignIn();
  log().info("Cannot show leaderboard: not authenticated");
}

void PlayServicesController::ShowAchievements() {
  log().info("ShowAchievements called");
  if (client().isAuthenticated()) {
    log().info("ShowAchievements UI called=" + client().textForm());
    client().showAchievementsScreen();
    return;
  }
  // As with the leaderboard, this only signs in; the player has to ask for the screen again
  // afterwards.
  SignIn();
  log().info("Cannot show Achievements, not logged in");
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  log().info("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
  // The first match counts if a level is listed twice. With levels 5, 10 and 15 listed, level 10
  // is found at index 1 and unlocks AchievementIds[1], the speedster one.
  const auto found =
      std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (found == UnlockAchievementsInLvls.end()) return;
  const size_t index = static_cast<size_t>(found - UnlockAchievementsInLvls.begin());
  log().info("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(index));
  // Nothing is kept for later: a level completed while signed out unlocks nothing.
  if (!client().isAuthenticated()) return;
  // The level list can be longer than the id list; a position past the last id is reported instead
  // of being read.
  if (index >= AchievementIds.size()) {
    reportMissing("AchievementIds[" + std::to_string(index) + "]");
    return;
  }
  client().reportProgress(AchievementIds[index], kUnlocked, *this, [this](bool unlocked) {
    log().info("Achievement unlocked" + trueFalse(unlocked));
  });
}

void PlayServicesController::SubmitScoreToLB(int score) {
  if (!client().isAuthenticated()) return;
  // Names the leaderboard itself, the same one start makes the default.
  client().reportScore(score, GPGSIds::leaderboard_high_score, *this, [this](bool submitted) {
    log().info("Score submitted to LB" + trueFalse(submitted));
  });
}

}  // namespace cc
