#include "app/window/WindowServices.h"

#include <SDL2/SDL.h>

#include "app/window/GameWindow.h"
#include "level/GameManager.h"
#include "platform/core/World.h"
#include "platform/net/Reachability.h"
#include "platform/social/SocialClients.h"
#include "platform/ui/Toasts.h"

namespace cc {

void WindowServices::openUrl(const std::string& url) {
  urls_.push_back(url);
  // Store links open the simulated store over the game of the current run.
  const auto openStore = [this](std::string_view link) {
    return world_ && world_->system<SocialClients>().appStore().open(link);
  };
  const LinkOutcome outcome = followLink(url, linkOpener_, openStore);
  if (!world_) return;
  if (outcome.followed) {
    world_->log().info(outcome.logLine);
  } else {
    world_->log().error(outcome.logLine);
  }
}

void WindowServices::quit() {
  quitRequested_ = true;
}

Reachability WindowServices::reachability() const {
  return probeReachability();
}

void WindowServices::setKeepAwake(bool keepAwake) {
  keepAwake_ = keepAwake;
  if (keepAwake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void WindowServices::setFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  if (applyFullScreen_ && window_) window_->setFullScreen(fullScreen);
}

bool WindowServices::isFullScreen() const {
  return applyFullScreen_ && window_ ? window_->isFullScreen() : fullScreen_;
}

bool WindowServices::watchReplay(int level) {
  replayRequest_ = level;
  return true;
}

std::optional<int> WindowServices::takeReplayRequest() {
  std::optional<int> request = replayRequest_;
  replayRequest_.reset();
  return request;
}

void WindowServices::toast(const std::string& message) {
  if (world_) world_->system<Toasts>().show(message);
}

bool pauseRideOnFocusLoss(World& world) {
  // A level is a scene with a referee; the menus have none.
  if (!world.findObjectOfType<GameManager>()) return false;
  // Only a ride under way: during the opening shot or after a result the back
  // key would bring the HUD back, and while paused it would resume.
  if (!GameManager::gameIsActive || GameManager::gameIsPause) return false;
  world.input().witness({InputEvent::Kind::Back, nullptr, 0.0f});
  world.input().pressBack();
  return true;
}

}  // namespace cc
