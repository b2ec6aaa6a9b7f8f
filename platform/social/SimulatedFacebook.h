#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/social/FacebookClient.h"

namespace cc {

class ClientEvents;
class Log;
class OutsideUi;

// The Facebook client on a desktop: it initialises after a short delay, logs
// a made-up user in through a dialog the player accepts or cancels, and shares
// a link through a dialog the player posts or cancels.
class SimulatedFacebook : public FacebookClient {
 public:
  // How long initialisation takes, in unscaled seconds.
  static constexpr double kInitSeconds = 0.5;
  static constexpr const char* kUserId = "100004217730522";
  static constexpr const char* kUserName = "Casey Rider";
  static constexpr const char* kPostId = "100004217730522_3145";

  SimulatedFacebook(OutsideUi& outside, ClientEvents& events, Log& log);

  bool isInitialized() const override { return initialised_; }
  void init(Component& asker, std::function<void()> onInitialised,
            std::function<void(bool isGameShown)> onHideGame) override;
  void activateApp() override;

  bool isLoggedIn() const override { return token_.has_value(); }
  void logInWithReadPermissions(Component& asker, std::vector<std::string> permissions,
                                std::function<void(const LoginResult&)> done) override;
  void logOut() override { token_.reset(); }
  std::optional<AccessToken> accessToken() const override { return token_; }

  void shareLink(Component& asker, ShareLink link,
                 std::function<void(const ShareResult&)> done) override;

  // Test settings: initialisation that ends without working; a posted share
  // that answers with the new post's id.
  void setInitFails(bool fails) { initFails_ = fails; }
  void setPostIdOnShare(bool withPostId) { postIdOnShare_ = withPostId; }

  int activations() const { return activations_; }
  bool isInitialising() const { return initialising_; }

 private:
  struct InitListener {
    Ref<Component> asker;
    std::function<void()> onInitialised;
  };

  void finishInit();
  void dialogShown();
  void dialogClosed();
  template <class Result>
  void answer(const Ref<Component>& asker, std::function<void(const Result&)> done, Result result);

  OutsideUi& outside_;
  ClientEvents& events_;
  Log& log_;
  bool initialised_ = false;
  bool initialising_ = false;
  bool initFails_ = false;
  bool postIdOnShare_ = false;
  int activations_ = 0;
  std::vector<InitListener> initListeners_;
  Ref<Component> hideListenerOwner_;
  std::function<void(bool)> onHideGame_;
  std::optional<AccessToken> token_;
};

}  // namespace cc
