#pragma once

#include <string>

namespace cc {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

// The operating system as the game sees it: links, quitting, the app's own
// identifier, the network, the screen.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  virtual void openUrl(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual std::string applicationId() const = 0;
  virtual Reachability reachability() const = 0;
  virtual void setKeepAwake(bool keepAwake) = 0;
  virtual void setFullScreen(bool fullScreen) = 0;
  virtual bool isFullScreen() const = 0;
  virtual void toast(const std::string& message) = 0;
  // Plays back the kept replay of the level's last ride where the front end
  // can (the window); false where it can't.
  virtual bool watchReplay(int /*level*/) { return false; }
};

}  // namespace cc
