// Sign-in once per run, achievements by level, score reports, and the
// screens that need a signed-in player.

#include <ostream>

#include "social/GPGSIds.h"
#include "social/PlayServicesController.h"
#include "tests/unit/social/SocialGame.h"

namespace cc::socialtest {
namespace {

// Runs PlayServicesController against simulated game services, with a simulated sign-in dialog
// that a case accepts or cancels. Results arrive a little later, so the cases advance the time
// after each answer before they look. The stored IsGoogleAuthenticate flag carries a successful
// sign-in from one launch to the next and decides between the dialog and a silent attempt. Calling
// launchIntoMenu twice in one case stands for closing and reopening the game with the same store
// and account.
class GameServices : public SocialGame {
 protected:
  PlayServicesController& controller() { return *PlayServicesController::instance.get(); }
  // Hides the base fixture's services(), so within these cases the name means the game services
  // and not the platform's headless ones.
  SimulatedGameServices& services() { return clients().simulatedGameServices(); }
  OutsideUi& outside() { return clients().outside(); }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on and
  // may report further failures.
  void signIn() {
    controller().SignIn();
    ASSERT_TRUE(outside().accept());
    advance(0.1);
    ASSERT_TRUE(services().isAuthenticated());
  }
};

TEST_F(GameServices, StartingSetsTheLeaderboardFillsTheAchievementsAndLogs) {
  launchIntoMenu();
  EXPECT_TRUE(services().isActive());
  EXPECT_EQ(services().defaultLeaderboard(), GPGSIds::leaderboard_high_score);
  EXPECT_TRUE(logged("---------- play services authenticated=False"));
  // The order of the list matters as well as its length, because a level is turned into an
  // achievement by position; three positions are sampled.
  ASSERT_EQ(controller().AchievementIds.size(), 10u);
  EXPECT_EQ(controller().AchievementIds[4], GPGSIds::achievement_supeeeeeerrrr);
  EXPECT_EQ(controller().AchievementIds[7], GPGSIds::achievement_starry_ride);
  EXPECT_EQ(controller().AchievementIds[9], GPGSIds::achievement_speedster);
}

TEST_F(GameServices, ACancelledFirstSignInIsAskedAgainNextLaunchNotThisRun) {
  launchIntoMenu();
  controller().CheckAutoSignIn();
  ASSERT_EQ(outside().dialog(), OutsideDialog::SignIn);
  outside().cancel();
  advance(0.1);
  EXPECT_TRUE(logged("(Dudozivozir) Sign-in failed..."));
  EXPECT_FALSE(store().hasKey("IsGoogleAuthenticate"));
  // The second call in the same run must do nothing: no dialog appears and the log line from the
  // first call is still the only one.
  controller().CheckAutoSignIn();
  EXPECT_EQ(outside().dialog(), OutsideDialog::None);
  EXPECT_EQ(count("----------------CheckAutoSignIn 111111"), 1);

  // A new launch starts a new run, and since cancelling stored no flag, the player is asked with
  // the dialog again.
  launchIntoMenu();
  controller().CheckAutoSignIn();
  EXPECT_EQ(outside().dialog(), OutsideDialog::SignIn);
}

TEST_F(GameServices, AfterOneSignInLaterLaunchesSignInSilently) {
  launchIntoMenu();
  controller().CheckAutoSignIn();
  outside().accept();
  advance(0.1);
  EXPECT_TRUE(logged(" Signed in!"));
  EXPECT_EQ(store().getString("IsGoogleAuthenticate"), "true");

  // Same store and same account as before, so the flag leads to a sign-in without a dialog, and
  // the account lets it succeed.
  launchIntoMenu();
  controller().CheckAutoSignIn();
  EXPECT_EQ(outside().dialog(), OutsideDialog::None);
  EXPECT_TRUE(logged("------------ Google Authenticating in background"));
  advance(0.1);
  EXPECT_TRUE(services().isAuthenticated());
}

TEST_F(GameServices, AFailedSilentSignInKeepsTheFlagAndAsksNothing) {
  // The flag is set by hand while the account in this fixture's new folder has never signed in, so
  // the silent attempt has to fail. The flag survives the failure and no dialog takes its place.
  store().setString("IsGoogleAuthenticate", "true");
  launchIntoMenu();
  controller().CheckAutoSignIn();
  advance(0.1);
  EXPECT_EQ(outside().dialog(), OutsideDialog::None);
  EXPECT_FALSE(services().isAuthenticated());
  EXPECT_EQ(store().getString("IsGoogleAuthenticate"), "true");
}

// A level list, the level reported and the achievement expected. The first position holding the
// level counts: in {7, 4, 4}, level 4 is found at position 1, the same place as level 5 in {3, 5},
// so both expect the same achievement.
struct UnlockCase {
  std::vector<int> levels;
  int reported;
  const char* unlocked;  // null: nothing
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
  return out << "level " << c.reported;
}

class Unlocks : public GameServices, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, UnlockTheAchievementOfTheLevelsFirstPosition) {
  const UnlockCase& c = GetParam();
  launchIntoMenu();
  signIn();
  // Set after the launch, in the controller of the current run, and after signing in, because
  // reports made while signed out are dropped.
  controller().UnlockAchievementsInLvls = c.levels;
  manager().UnlockAchievements(c.reported);
  advance(0.1);
  const char* all[] = {GPGSIds::achievement_starry_ride, GPGSIds::achievement_speedster,
                       GPGSIds::achievement_roller_roller};
  for (const char* id : all) {
    // All three ids are checked, so an extra unlock fails too. A null expectation ends the &&
    // early, which matters because a std::string must not be built from null.
    EXPECT_EQ(services().isUnlocked(id), c.unlocked && std::string(id) == c.unlocked) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlayServicesController, Unlocks,
    ::testing::Values(UnlockCase{{3, 5}, 5, GPGSIds::achievement_speedster},
                      UnlockCase{{3, 5}, 3, GPGSIds::achievement_starry_ride},
                      UnlockCase{{3, 5}, 4, nullptr},
                      UnlockCase{{7, 4, 4}, 4, GPGSIds::achievement_speedster},
                      // Position 10 has no achievement: an error, nothing unlocked.
                      UnlockCase{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9}, 9, nullptr}));

TEST_F(GameServices, ReportsWhileSignedOutAreDroppedNotKept) {
  launchIntoMenu();
  controller().UnlockAchievementsInLvls = {5};
  // One call reports both the level for its achievement and the score of 1500, here with nobody
  // signed in.
  manager().RunActions(PageType::LC, 5, 1500);
  advance(0.1);
  signIn();
  // Gives a report that had been kept back time to arrive after the sign-in, so the empty results
  // below mean it was dropped.
  advance(0.5);
  EXPECT_FALSE(services().isUnlocked(GPGSIds::achievement_starry_ride));
  EXPECT_TRUE(services().reportedScores(GPGSIds::leaderboard_high_score).empty());
  manager().RunActions(PageType::LC, 5, 1500);
  advance(0.1);
  EXPECT_TRUE(services().isUnlocked(GPGSIds::achievement_starry_ride));
  // Exactly one score: the call made while signed out would have added a second 1500 if it had
  // been kept.
  EXPECT_EQ(services().reportedScores(GPGSIds::leaderboard_high_score),
            (std::vector<int64_t>{1500}));
  EXPECT_TRUE(logged("Achievement unlockedTrue"));
  EXPECT_TRUE(logged("Score submitted to LBTrue"));
}

TEST_F(GameServices, TheScreensAskToSignInFirstAndDoNotOpenByThemselves) {
  launchIntoMenu();
  manager().ShowLeaderBoards();
  EXPECT_EQ(outside().dialog(), OutsideDialog::SignIn);
  EXPECT_TRUE(logged("Cannot show leaderboard: not authenticated"));
  outside().accept();
  advance(0.1);
  // Accepting the dialog only signs the player in; the leaderboard needs a second request, which
  // follows.
  EXPECT_EQ(outside().screen(), OutsideScreen::None);
  manager().ShowLeaderBoards();
  EXPECT_EQ(outside().screen(), OutsideScreen::Leaderboard);
  outside().closeScreen();
  manager().ShowAchievements();
  EXPECT_EQ(outside().screen(), OutsideScreen::Achievements);
}

}  // namespace
}  // namespace cc::socialtest
