#include "app/window/WindowServices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

#include "app/window/GameWindow.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Toasts.h"

namespace cc {

namespace {

bool isLevelScene(const std::string& name) {
  constexpr std::string_view kPrefix = "Level";
  if (name.size() <= kPrefix.size() || !name.starts_with(kPrefix)) return false;
  return std::all_of(name.begin() + kPrefix.size(), name.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

void WindowServices::openUrl(const std::string& url) {
  urls_.push_back(url);
  if (world_) world_->log().info("Link not opened on the desktop: " + url);
}

void WindowServices::quit() {
  quitRequested_ = true;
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

void WindowServices::toast(const std::string& message) {
  if (world_) world_->system<Toasts>().show(message);
}

bool pauseRideOnFocusLoss(World& world) {
  if (!isLevelScene(world.sceneName())) return false;
  const ClassInfo* manager = ClassRegistry::instance().find("GameManager");
  const FieldInfo* active = manager ? manager->field("gameIsActive") : nullptr;
  if (!active || !active->isStatic || !active->get(nullptr).boolValue) return false;
  world.input().pressBack();
  return true;
}

}  // namespace cc
