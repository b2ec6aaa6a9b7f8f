/*
 * Drives the simulated Facebook client through initialisation, login, sharing and app activation.
 * A request opens its dialog inside the call; the test then accepts or cancels it through outside,
 * as the player would, and the result reaches the callback in a later frame. The fixture's helpers
 * store these results in optionals, so a test can tell an answer that has not come from one that
 * failed. Login and sharing need a finished initialisation first, and otherwise answer with an
 * error text.
 */
#include "platform/social/SimulatedFacebook.h"

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/platform/social/SocialFixture.h"

namespace cc::socialtest {
namespace {

class FacebookTest : public SocialTest {
 protected:
  FacebookClient& facebook() { return clients.facebook(); }
  SimulatedFacebook& simulation() { return clients.simulatedFacebook(); }

  void initialise() {
    // The last callback is told false when a dialog covers the game and true when the game shows
    // again; the login test reads that sequence from gameShown.
    facebook().init(
        listener, [] {}, [this](bool shown) { gameShown.push_back(shown); });
    // Forty frames are about 0.67 s, past the start-up delay of half a second.
    frames(40);
    // A failed ASSERT in a helper ends only the helper; the calling test goes on.
    ASSERT_TRUE(facebook().isInitialized());
  }
  void logIn() {
    facebook().logInWithReadPermissions(listener, {"public_profile", "email"},
                                        [this](const auto& result) { login = result; });
  }
  void share(std::string url) {
    facebook().shareLink(listener, {std::move(url), "", ""},
                         [this](const auto& result) { shared = result; });
  }

  std::vector<bool> gameShown;
  std::optional<FacebookClient::LoginResult> login;
  std::optional<FacebookClient::ShareResult> shared;
};

TEST_F(FacebookTest, InitialisesAfterAShortDelayInALaterFrame) {
  int initCallbacks = 0;
  facebook().init(listener, [&] { ++initCallbacks; }, {});
  EXPECT_FALSE(facebook().isInitialized());
  EXPECT_TRUE(simulation().isInitialising());
  // 0.3 + 0.15 gives 0.45 s, still short; the next 0.05 completes the half second.
  world().frame(0.3);
  world().frame(0.15);
  EXPECT_FALSE(facebook().isInitialized()) << "still starting 0.45 s in";
  world().frame(0.05);
  EXPECT_TRUE(facebook().isInitialized());
  EXPECT_EQ(initCallbacks, 1);
  frames(60);
  EXPECT_EQ(initCallbacks, 1) << "once";

  // A second init does not start over, but its callback still runs, one frame later. Callers can
  // therefore rely on being answered whatever the state.
  facebook().init(listener, [&] { ++initCallbacks; }, {});
  EXPECT_EQ(initCallbacks, 1) << "already initialised: answered, but not inside the call";
  frames(1);
  EXPECT_EQ(initCallbacks, 2);
}

TEST_F(FacebookTest, AnInitialisationThatFailsStillAnswersAndCanBeRetried) {
  simulation().setInitFails(true);
  bool answered = false;
  facebook().init(listener, [&] { answered = true; }, {});
  frames(40);
  // The callback says only that the attempt is over. Whether it worked has to be asked with
  // isInitialized.
  EXPECT_TRUE(answered);
  EXPECT_FALSE(facebook().isInitialized());

  simulation().setInitFails(false);
  facebook().init(listener, [] {}, {});
  frames(40);
  EXPECT_TRUE(facebook().isInitialized());
}

TEST_F(FacebookTest, AppActivationCountsOnlyOnceInitialised) {
  // Too early, so it is not counted but reported as an error; the activation is not kept for later
  // either, as the count of 1 after the second call shows.
  facebook().activateApp();
  EXPECT_EQ(simulation().activations(), 0);
  ASSERT_EQ(errors().size(), 1u);
  initialise();
  facebook().activateApp();
  EXPECT_EQ(simulation().activations(), 1);
}

TEST_F(FacebookTest, TheLoginDialogGivesAMadeUpUserWithTheAskedPermissionsOrNone) {
  struct Case {
    const char* name;
    bool accept;
    bool loggedIn;
  };
  const Case cases[] = {{"accepted", true, true}, {"cancelled", false, false}};
  initialise();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start logged out with nothing recorded. Otherwise the cancelled case would
    // find the login and the results of the accepted one.
    facebook().logOut();
    login.reset();
    gameShown.clear();
    logIn();
    ASSERT_EQ(outside.dialog(), OutsideDialog::FacebookLogin);
    ASSERT_TRUE(c.accept ? outside.accept() : outside.cancel());
    EXPECT_EQ(outside.dialog(), OutsideDialog::None);
    EXPECT_FALSE(login) << "answered in a later frame";
    frames(1);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->cancelled, !c.accept);
    // Cancelling is the player's choice and not a failure, so it sets the flag and leaves the
    // error text empty.
    EXPECT_TRUE(login->error.empty());
    EXPECT_EQ(facebook().isLoggedIn(), c.loggedIn);
    EXPECT_EQ(gameShown, (std::vector<bool>{false, true})) << "the dialog covered the game";
    if (c.loggedIn) {
      const auto token = facebook().accessToken();
      ASSERT_TRUE(token);
      EXPECT_EQ(token->userId, SimulatedFacebook::kUserId);
      EXPECT_EQ(token->permissions, (std::vector<std::string>{"public_profile", "email"}));
    } else {
      EXPECT_FALSE(facebook().accessToken());
    }
  }
  facebook().logOut();
  EXPECT_FALSE(facebook().isLoggedIn());
}

TEST_F(FacebookTest, TheShareDialogsOutcomeReachesTheShareCallback) {
  struct Case {
    const char* name;
    bool post;
    bool withPostId;
    bool cancelled;
    const char* postId;
  };
  // The post id is extra data. A share that went through may come back without one, so success is
  // told by cancelled being false and the error being empty, not by the id.
  const Case cases[] = {
      {"posted", true, false, false, ""},
      {"posted, with further data", true, true, false, SimulatedFacebook::kPostId},
      {"cancelled", false, false, true, ""},
  };
  initialise();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shared.reset();
    simulation().setPostIdOnShare(c.withPostId);
    share("https://share.example/coaster");
    ASSERT_EQ(outside.dialog(), OutsideDialog::FacebookShare);
    ASSERT_TRUE(c.post ? outside.accept() : outside.cancel());
    frames(1);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->cancelled, c.cancelled);
    EXPECT_TRUE(shared->error.empty());
    EXPECT_EQ(shared->postId, c.postId);
  }
}

TEST_F(FacebookTest, RequestsThatCannotBeShownAnswerWithAnErrorText) {
  struct Case {
    const char* name;
    bool initialised;
    bool dialogInTheWay;
    const char* url;
  };
  const Case cases[] = {
      {"share before initialisation", false, false, "https://share.example/coaster"},
      {"share of a link that is no web address", true, false, "javascript:alert(1)"},
      {"share while another dialog shows", true, true, "https://share.example/coaster"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows build on each other. The first needs a client that is not initialised, so it has to
    // stay first; from the second row on the client stays initialised.
    if (c.initialised && !facebook().isInitialized()) initialise();
    // The login dialog is left open and takes the place the share dialog would need.
    if (c.dialogInTheWay) logIn();
    shared.reset();
    share(c.url);
    // Compared with the share dialog rather than with None, because in the last row the login
    // dialog is showing.
    EXPECT_NE(outside.dialog(), OutsideDialog::FacebookShare);
    EXPECT_FALSE(shared);
    frames(1);
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->error.empty());
    // The mirror image of a cancelled share: here the error text is filled and the flag stays
    // false.
    EXPECT_FALSE(shared->cancelled);
    outside.cancel();
  }
}

TEST_F(FacebookTest, LoginBeforeInitialisationAnswersWithAnError) {
  logIn();
  EXPECT_EQ(outside.dialog(), OutsideDialog::None);
  frames(1);
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->error.empty());
  EXPECT_FALSE(facebook().isLoggedIn());
}

TEST_F(FacebookTest, AnAnswerForAComponentThatIsGoneIsNotDelivered) {
  initialise();
  Listener& leaving = spawnListener("Leaving");
  bool answered = false;
  facebook().shareLink(leaving, {"https://share.example/coaster", "", ""},
                       [&](const auto&) { answered = true; });
  // The asker goes while its dialog is still open. The dialog stays and can be accepted, but the
  // result has no one left to go to and is dropped.
  world().destroy(leaving.gameObject());
  frames(1);
  ASSERT_TRUE(outside.accept()) << "the dialog is the player's to answer";
  frames(2);
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace cc::socialtest
