/*
 * Connects the game to the platform's Facebook client: start-up, login, logout and sharing. On
 * awake it either activates the app at once or starts initialization, and InitCallback then does
 * the activation. Login and sharing finish in callbacks, which report their outcome to the log and
 * change no game state.
 */
#include "social/FacebookController.h"

#include "platform/core/World.h"
#include "platform/social/SocialClients.h"
#include "promo/AdManager.h"

namespace cc {

namespace {

std::string trueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void FacebookController::describe(ClassBuilder<FacebookController>& c) {
  c.staticField("instance", &FacebookController::instance)
      .field("perms", &FacebookController::perms)
      .op("FBLogIn", &FacebookController::FBLogIn)
      .op("FBLogOut", &FacebookController::FBLogOut)
      .op("FBShare", &FacebookController::FBShare)
      .op("InitCallback", &FacebookController::InitCallback)
      .op("OnHideVexel", &FacebookController::OnHideVexel);
}

// Looked up from the world on each call, so the controller keeps no client pointer of its own.
FacebookClient& FacebookController::client() const {
  return world().system<SocialClients>().facebook();
}

void FacebookController::awake() {
  instance = this;
  // A client that is already initialized must skip init, so this path activates the app itself and
  // returns early.
  if (client().isInitialized()) {
    log().info("------- FB already initialized call activate app");
    client().activateApp();
    return;
  }
  log().info("------- FB not initialized call Init");
  client().init(
      *this, [this] { InitCallback(); }, [this](bool isGameShown) { OnHideVexel(isGameShown); });
}

void FacebookController::InitCallback() {
  log().info("------ InitCallback");
  // The callback's arrival alone does not mean success, so the client's state is checked again
  // before activation.
  if (client().isInitialized()) {
    log().info("------- FB initialized successfully");
    client().activateApp();
  } else {
    log().info("Failed to Initialize the Facebook SDK");
  }
}

void FacebookController::OnHideVexel(bool isGameShown) {
  log().info("OnHideVexel isGameShown=" + trueFalse(isGameShown));
}

void FacebookController::FBLogIn() {
  // An existing session is ended first, so the request starts from a logged-out state.
  if (client().isLoggedIn()) FBLogOut();
  client().logInWithReadPermissions(
      *this, perms, [this](const FacebookClient::LoginResult& result) { AuthCallback(result); });
}

void FacebookController::FBLogOut() {
  client().logOut();
}

// The outcome is read from the client, not from the result. Both a login and a token are required,
// which makes it valid to dereference the token below.
void FacebookController::AuthCallback(const FacebookClient::LoginResult& /*result*/) {
  const std::optional<FacebookClient::AccessToken> token = client().accessToken();
  if (!client().isLoggedIn() || !token) {
    log().info("User cancelled login");
    return;
  }
  log().info("------ FB login successfull");
  log().info(token->userId);
  for (const std::string& permission : token->permissions) log().info(permission);
}

// The address to share belongs to AdManager; this class stores none.
void FacebookController::FBShare() {
  const AdManager* manager = AdManager::instance.get();
  FacebookClient::ShareLink link{manager ? manager->ShareUrl : std::string(), "", ""};
  client().shareLink(*this, std::move(link),
                     [this](const FacebookClient::ShareResult& result) { ShareCallback(result); });
}

void FacebookController::ShareCallback(const FacebookClient::ShareResult& result) {
  if (result.cancelled || !result.error.empty()) {
    // A cancellation carries no error text.
    log().info("ShareLink Error: " + result.error);
  } else if (!result.postId.empty()) {
    log().info("ShareLink Error 222: " + result.postId);
  } else {
    log().info("-------- ShareLink success!");
  }
}

}  // namespace cc
