#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/LinkOpener.h"
#include "platform/services/SystemServices.h"

namespace cc {

class GameWindow;
class World;

// The operating system for the game in a window. Links are recorded; checked
// web links open in the system's browser, store links on the simulated store
// page of the current run, anything else is refused with an error line;
// quitting ends the frame loop; full screen switches the window (unless the
// window is kept as it is, for screenshots); keep-awake holds off the screen
// saver; toasts appear through the Toasts subsystem of the current run.
class WindowServices : public SystemServices {
 public:
  explicit WindowServices(GameWindow* window, bool applyFullScreen = true)
      : window_(window), applyFullScreen_(applyFullScreen) {}

  // The run whose log and toasts the services use; null between runs.
  void attach(World* world) { world_ = world; }

  void openUrl(const std::string& url) override;
  void quit() override;
  std::string applicationId() const override { return "com.coasterconductor.game"; }
  // The machine's own network interfaces, asked each time.
  Reachability reachability() const override;
  void setKeepAwake(bool keepAwake) override;
  void setFullScreen(bool fullScreen) override;
  bool isFullScreen() const override;
  void toast(const std::string& message) override;
  // Noted for the window to act on after the frame.
  bool watchReplay(int level) override;
  // The level whose replay was asked for since the last look, if any.
  std::optional<int> takeReplayRequest();

  bool quitRequested() const { return quitRequested_; }
  bool keepAwake() const { return keepAwake_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  LinkOpener& linkOpener() { return linkOpener_; }

 private:
  GameWindow* window_;
  bool applyFullScreen_;
  World* world_ = nullptr;
  bool quitRequested_ = false;
  bool keepAwake_ = false;
  bool fullScreen_ = false;
  std::optional<int> replayRequest_;
  std::vector<std::string> urls_;
  LinkOpener linkOpener_;
};

// The level's own pause when the window loses focus during a ride: the back
// key, pressed once, in a scene that holds a level's GameManager, while the
// ride is active and not paused already. Returns whether it pressed.
bool pauseRideOnFocusLoss(World& world);

}  // namespace cc
