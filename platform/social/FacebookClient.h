#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cc {

class Component;

// The Facebook client as the game uses it: initialisation, app activation,
// log-in with read permissions and link sharing. Every answer arrives on the
// main thread in a later frame, never inside the call that asked, and only
// while the asking component lives.
class FacebookClient {
 public:
  struct LoginResult {
    bool cancelled = false;
    std::string error;
  };
  struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
  };
  struct ShareLink {
    std::string url;
    std::string title;
    std::string description;
  };
  // A share's outcome: an error text, a cancellation, a plain success, or a
  // success carrying further data (the new post's id).
  struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
  };

  virtual ~FacebookClient() = default;

  virtual bool isInitialized() const = 0;
  // `onInitialised` runs when initialisation is over, whether or not it
  // worked (isInitialized() tells); `onHideGame` runs with false when a
  // Facebook dialog covers the game and with true when the game shows again.
  virtual void init(Component& asker, std::function<void()> onInitialised,
                    std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void activateApp() = 0;

  virtual bool isLoggedIn() const = 0;
  virtual void logInWithReadPermissions(Component& asker, std::vector<std::string> permissions,
                                        std::function<void(const LoginResult&)> done) = 0;
  virtual void logOut() = 0;
  // The logged-in user's token; empty while nobody is logged in.
  virtual std::optional<AccessToken> accessToken() const = 0;

  virtual void shareLink(Component& asker, ShareLink link,
                         std::function<void(const ShareResult&)> done) = 0;
};

}  // namespace cc
