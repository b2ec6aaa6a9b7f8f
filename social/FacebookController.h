#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/social/FacebookClient.h"

namespace cc {

// The game's wrapper of the Facebook client: it initialises the client (or
// reports the app's activation when it is up already), logs the player in
// with the read permissions and opens the link-share dialog. Results are only
// logged: nothing is stored or paid here. It lives for the whole run.
class FacebookController : public Component {
  CC_COMPONENT(FacebookController)
 public:
  static void describe(ClassBuilder<FacebookController>& c);

  static inline Ref<FacebookController> instance;

  // The read permissions asked at log-in.
  std::vector<std::string> perms{"public_profile", "email"};

  void awake() override;

  void FBLogIn();
  void FBLogOut();
  void FBShare();

  // The client's answers.
  void InitCallback();
  void OnHideVexel(bool isGameShown);
  void AuthCallback(const FacebookClient::LoginResult& result);
  void ShareCallback(const FacebookClient::ShareResult& result);

 private:
  FacebookClient& client() const;
};

}  // namespace cc
