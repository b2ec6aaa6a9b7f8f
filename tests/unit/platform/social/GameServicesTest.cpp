/*
 * Runs the simulated game services from sign-in to reports and screens. The client must be
 * initialised and activated before a sign-in can work, and reports and screens need a signed-in
 * player. Agreement given in the sign-in dialog is written to an account file, from which a later
 * run can sign in silently; the player's best score goes to the same file. Answers arrive in a
 * later frame, so the helpers step the world once and return an optional that stays empty if no
 * answer came. Some tests build a second World on the fixture's setup to play a separate run.
 */
#include "platform/social/SimulatedGameServices.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/TemporaryFolder.h"
#include "tests/unit/platform/social/SocialFixture.h"

namespace cc::socialtest {
namespace {

using SignIn = GameServicesClient::SignIn;

constexpr const char* kLeaderboard = "CgkIlbHigh0000001";
// The order matters: the tests pick entries by index, and the achievements screen lists them in
// the order in which they were defined.
const std::vector<std::pair<std::string, std::string>> kAchievements{
    {"CgkIachStarry0001", "Starry Ride"},   {"CgkIachSpeed00002", "Speedster"},
    {"CgkIachRoller0003", "Roller Roller"}, {"CgkIachDriver0004", "Roller Train Driver"},
    {"CgkIachSuper00005", "Supeeeeeerrrr"},
};

// The stream is a temporary that closes at the end of the statement, so the whole text is on disk
// before anyone reads it. Binary mode keeps the damaged samples byte for byte.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class GameServicesTest : public SocialTest {
 protected:
  GameServicesTest() {
    // Only the path is derived from the save's name; no save.db is created here. The simulation is
    // not told about the account file yet, so a test can put one in place first.
    accountPath = ServicesAccount::pathBeside(folder.path() / "save.db");
    simulation().defineLeaderboard(kLeaderboard, "High Score");
    for (const auto& [id, name] : kAchievements) simulation().defineAchievement(id, name);
  }

  SimulatedGameServices& simulation() { return clients.simulatedGameServices(); }
  GameServicesClient& client() { return clients.gameServices(); }

  // The controller's start: initialise, activate, default leaderboard.
  void start() {
    simulation().useAccountFile(accountPath);
    client().initialize(true);
    client().activate();
    client().setDefaultLeaderboard(kLeaderboard);
  }
  // Only for requests that open no dialog. The callback writes to a local variable, so the answer
  // has to come within the single frame stepped here.
  std::optional<bool> signIn(SignIn mode) {
    std::optional<bool> result;
    client().authenticate(mode, listener, [&result](bool ok) { result = ok; });
    frames(1);
    return result;
  }
  // The dialog opens inside authenticate, so it can be accepted right away, but the player counts
  // as signed in for the tests only after the frame that delivers the answer.
  void signInAgreeing() {
    client().authenticate(SignIn::Interactive, listener, [](bool) {});
    ASSERT_TRUE(outside.accept());
    frames(1);
    ASSERT_TRUE(client().isAuthenticated());
  }
  // The result has three states: true for taken, false for refused, and empty when no answer came
  // in the next frame.
  std::optional<bool> reportProgress(const std::string& id, double percent) {
    std::optional<bool> result;
    client().reportProgress(id, percent, listener, [&result](bool ok) { result = ok; });
    frames(1);
    return result;
  }
  std::optional<bool> reportScore(int64_t score, const std::string& id = kLeaderboard) {
    std::optional<bool> result;
    client().reportScore(score, id, listener, [&result](bool ok) { result = ok; });
    frames(1);
    return result;
  }

  TemporaryFolder folder;
  std::filesystem::path accountPath;
};

TEST_F(GameServicesTest, SilentSignInWorksOnlyForAnAccountThatAgreedBefore) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    bool signedIn;
    bool errorLine;
  };
  // A missing file is the normal first launch and gives no error, whereas an empty one counts as
  // damaged. The cut-short file says yes but lacks its final newline, so it is not believed: a
  // half-written agreement must not sign anyone in.
  const Case cases[] = {
      {"no account file", std::nullopt, false, false},
      {"agreed before", "coaster-conductor services account 1\nconsented yes\n", true, false},
      {"said no", "coaster-conductor services account 1\nconsented no\n", false, false},
      {"damaged file", "coaster-conductor services account 1\nconsented maybe\n", false, true},
      {"cut short", "coaster-conductor services account 1\nconsented yes", false, true},
      {"empty file", "", false, true},
      {"not an account at all", "\x89PNG\r\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the previous case's file, so each case sees its own text or no file at all.
    std::filesystem::remove(accountPath);
    if (c.file) writeFile(accountPath, *c.file);
    // A World of its own for each case plays a fresh launch, with no sign-in carried over from the
    // case before.
    World run(setup());
    auto& clientsOfRun = run.system<SocialClients>();
    Listener& asker = *run.createObject("Asker").addComponent<Listener>();
    // The error list keeps growing across the cases, so a case is judged by whether it added to
    // it.
    const size_t errorsBefore = errors().size();
    auto& gameServices = clientsOfRun.simulatedGameServices();
    gameServices.useAccountFile(accountPath);
    gameServices.initialize(false);
    gameServices.activate();
    std::optional<bool> result;
    gameServices.authenticate(SignIn::Silent, asker, [&](bool ok) { result = ok; });
    EXPECT_FALSE(result) << "never inside the call";
    run.frame(kFrame);
    EXPECT_EQ(result, c.signedIn);
    EXPECT_EQ(gameServices.isAuthenticated(), c.signedIn);
    EXPECT_EQ(clientsOfRun.outside().dialog(), OutsideDialog::None) << "silent means no dialog";
    EXPECT_EQ(errors().size() > errorsBefore, c.errorLine);
  }
}

TEST_F(GameServicesTest, InteractiveSignInAsksAndRemembersAgreementInItsOwnFile) {
  start();
  // No account file exists yet, so nobody has agreed to anything and the silent way has to fail.
  EXPECT_EQ(signIn(SignIn::Silent), false);

  std::optional<bool> cancelled;
  client().authenticate(SignIn::Interactive, listener, [&](bool ok) { cancelled = ok; });
  ASSERT_EQ(outside.dialog(), OutsideDialog::SignIn);
  outside.cancel();
  frames(1);
  EXPECT_EQ(cancelled, false);
  EXPECT_FALSE(client().isAuthenticated());
  EXPECT_FALSE(std::filesystem::exists(accountPath)) << "cancelling agrees to nothing";

  std::optional<bool> accepted;
  std::optional<bool> joined;
  client().authenticate(SignIn::Interactive, listener, [&](bool ok) { accepted = ok; });
  // Asked while the first request's dialog is still open. No second dialog comes up; the one
  // acceptance below answers both.
  client().authenticate(SignIn::Interactive, listener, [&](bool ok) { joined = ok; });
  outside.accept();
  EXPECT_EQ(outside.dialog(), OutsideDialog::None);
  frames(1);
  EXPECT_EQ(accepted, true);
  EXPECT_EQ(joined, true) << "a second request waits for the same dialog";
  EXPECT_TRUE(client().isAuthenticated());
  // Compared as a whole, so a change to the format shows here. The silent sign-in test feeds the
  // same text in as its valid file.
  EXPECT_EQ(readFile(accountPath), "coaster-conductor services account 1\nconsented yes\n");

  // The next launch: a new run signs in silently from the file.
  World next(setup());
  auto& nextServices = next.system<SocialClients>().simulatedGameServices();
  Listener& asker = *next.createObject("Asker").addComponent<Listener>();
  nextServices.useAccountFile(accountPath);
  nextServices.initialize(false);
  nextServices.activate();
  std::optional<bool> silent;
  // This world has never seen the dialog, so the yes can only come from the account file.
  nextServices.authenticate(SignIn::Silent, asker, [&](bool ok) { silent = ok; });
  next.frame(kFrame);
  EXPECT_EQ(silent, true);
}

TEST_F(GameServicesTest, AskingWhileSignedInAnswersYesWithoutADialog) {
  start();
  signInAgreeing();
  // signIn does not answer dialogs, so had one opened, the result would be empty rather than true.
  EXPECT_EQ(signIn(SignIn::Interactive), true);
  EXPECT_EQ(outside.dialog(), OutsideDialog::None);
}

TEST_F(GameServicesTest, ReportsAnswerFalseWhileSignedOutAndKeepNothing) {
  start();
  EXPECT_EQ(reportProgress(kAchievements[0].first, 100.0), false);
  EXPECT_EQ(reportScore(1500), false);
  signInAgreeing();
  // Signing in comes after the refused reports on purpose: if they had been kept for later, they
  // would turn up now.
  EXPECT_FALSE(simulation().isUnlocked(kAchievements[0].first)) << "nothing was queued";
  EXPECT_TRUE(simulation().reportedScores(kLeaderboard).empty());
}

TEST_F(GameServicesTest, ReportsWhileSignedInAreTakenUnlessTheyNameNothingKnown) {
  struct Case {
    const char* name;
    bool progress;  // else a score
    std::string id;
    // Holds a percentage or a score, depending on progress; a score is cast back to a whole number
    // before it is reported.
    double value;
    bool taken;
    bool errorLine;
  };
  const Case cases[] = {
      {"unlock", true, kAchievements[1].first, 100.0, true, false},
      {"partial progress", true, kAchievements[2].first, 50.0, true, false},
      {"unknown achievement", true, "CgkInotInConsole0", 100.0, false, true},
      {"progress that is no number", true, kAchievements[3].first, std::nan(""), false, true},
      {"score", false, kLeaderboard, 1500, true, false},
      {"unknown leaderboard", false, "CgkIotherBoard001", 1500, false, true},
  };
  start();
  signInAgreeing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted before the report, because errors from earlier rows stay in the list.
    const size_t errorsBefore = errors().size();
    const std::optional<bool> answer = c.progress
                                           ? reportProgress(c.id, c.value)
                                           : reportScore(static_cast<int64_t>(c.value), c.id);
    EXPECT_EQ(answer, c.taken);
    EXPECT_EQ(errors().size() > errorsBefore, c.errorLine);
  }
  EXPECT_TRUE(simulation().isUnlocked(kAchievements[1].first));
  // The report of 50 percent was answered with true, so being taken and being unlocked are two
  // different things.
  EXPECT_FALSE(simulation().isUnlocked(kAchievements[2].first)) << "only 100 percent unlocks";
  // One entry only: the score for the unknown leaderboard must not end up on this one.
  EXPECT_EQ(simulation().reportedScores(kLeaderboard), std::vector<int64_t>{1500});
}

TEST_F(GameServicesTest, NothingWorksBeforeActivation) {
  simulation().useAccountFile(accountPath);
  // With agreement already on record, the activation that was left out is the only thing that can
  // stop the silent sign-in.
  simulation().setConsented(true);
  client().initialize(false);
  EXPECT_EQ(signIn(SignIn::Silent), false);
  EXPECT_EQ(signIn(SignIn::Interactive), false);
  EXPECT_EQ(outside.dialog(), OutsideDialog::None);
  EXPECT_FALSE(errors().empty());
}

TEST_F(GameServicesTest, TheScreensOpenOnlyWhenSignedIn) {
  start();
  // Both calls are made while signed out and must leave no screen open. Neither has a callback, so
  // the screen state is the only sign.
  client().showLeaderboardScreen();
  client().showAchievementsScreen();
  EXPECT_EQ(outside.screen(), OutsideScreen::None);
  signInAgreeing();
  client().showAchievementsScreen();
  EXPECT_EQ(outside.screen(), OutsideScreen::Achievements);
  // Going back returns true because there was a screen to close.
  EXPECT_TRUE(outside.pressBack());
  EXPECT_EQ(outside.screen(), OutsideScreen::None);
}

TEST_F(GameServicesTest, TheLeaderboardListsThisRunsScoresWithThePlayersBest) {
  start();
  signInAgreeing();
  // The scores rise and fall on purpose. The best must be the highest, 2100, and not be lowered by
  // the 900, while the list keeps all three in reverse order of reporting: 2100, 900, 1500.
  for (int64_t score : {1500, 900, 2100}) ASSERT_EQ(reportScore(score), true);
  client().showLeaderboardScreen();
  ASSERT_EQ(outside.screen(), OutsideScreen::Leaderboard);
  const std::optional<OutsidePanel> panel = outside.screenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->title, "High Score");
  EXPECT_EQ(panel->lines,
            (std::vector<std::string>{"Your best: 2100",
                                      "Reported this session, newest first:", "Casey Rider  2100",
                                      "Casey Rider  900", "Casey Rider  1500"}));
  // Checked first because the next line takes the button by index. The panel is the test's own
  // copy, so it can still be used after the button has closed the screen.
  ASSERT_EQ(panel->buttons.size(), 1u);
  panel->buttons[0].action();
  EXPECT_EQ(outside.screen(), OutsideScreen::None);
  // The best score is stored in the account file as a line with the leaderboard's id and the
  // value, next to the agreement.
  EXPECT_NE(readFile(accountPath).find("best CgkIlbHigh0000001 2100\n"), std::string::npos);
}

TEST_F(GameServicesTest, TheAchievementsScreenShowsTheGamesFiveAndWhichAreUnlocked) {
  start();
  signInAgreeing();
  // The first and the last achievement are unlocked, so the list has to match each state to its
  // name and cannot simply put unlocked ones first. The closing line counts them, 2 of 5.
  ASSERT_EQ(reportProgress(kAchievements[0].first, 100.0), true);
  ASSERT_EQ(reportProgress(kAchievements[4].first, 100.0), true);
  client().showAchievementsScreen();
  const std::optional<OutsidePanel> panel = outside.screenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->lines,
            (std::vector<std::string>{"Starry Ride: unlocked", "Speedster: locked",
                                      "Roller Roller: locked", "Roller Train Driver: locked",
                                      "Supeeeeeerrrr: unlocked", "2 of 5 unlocked"}));
}

TEST_F(GameServicesTest, TheTextFormSaysWhoIsSignedInAndTheDefaultLeaderboard) {
  start();
  // Before sign-in the player reads none, while activation and the default leaderboard already
  // show, since start() has set both.
  EXPECT_EQ(
      client().textForm(),
      "SimulatedGameServices(player=none, active=true, defaultLeaderboard=CgkIlbHigh0000001)");
  signInAgreeing();
  EXPECT_EQ(client().textForm(),
            "SimulatedGameServices(player=Casey Rider, active=true, "
            "defaultLeaderboard=CgkIlbHigh0000001)");
}

}  // namespace
}  // namespace cc::socialtest
