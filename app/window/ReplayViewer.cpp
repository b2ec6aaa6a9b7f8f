/*
 * Runs a recorded game in an App of its own and shows it one frame per call. start() builds the
 * App and its playback from the loaded replay and steps ahead to the ride. After that frame()
 * takes recorded steps until the playback is done, then hands real time to the same App. The orbit
 * camera is placed after each step, so it aims at where the car is now, not where it was a frame
 * ago.
 */
#include "app/window/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "app/headless/App.h"
#include "app/headless/ReplayMode.h"
#include "app/headless/ReplayPlayback.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

constexpr const char* kOrbitCamera = "ReplayOrbitCamera";
// Above every camera of the game's scenes.
constexpr int kOrbitDepth = 1000;

}  // namespace

// Defined here, where App and ReplayPlayback are complete types: the unique_ptr members can't
// delete a type that is only declared, as both are in the header.
ReplayViewer::ReplayViewer() = default;
ReplayViewer::~ReplayViewer() = default;

bool ReplayViewer::start(const std::filesystem::path& file, std::string& error) {
  std::optional<Replay> replay = readReplayFile(file.string(), error);
  if (!replay) return false;
  if (const std::string refused = refuseReplay(*replay); !refused.empty()) {
    error = file.string() + ": " + refused;
    return false;
  }
  // Moved into the member first, since the settings, the store and the playback below are all made
  // from replay_.
  replay_ = std::move(*replay);
  AppSettings settings;
  settings.seed = replay_.seed;
  settings.fps = replay_.fps;
  app_ = std::make_unique<App>(std::move(settings), services_, replayStore(replay_));
  playback_ = std::make_unique<ReplayPlayback>(*app_, replay_);
  if (!playback_->launch()) {
    error = playback_->trouble();
    return false;
  }
  fastForwardToRide();
  // A recording can end during the fast-forward; frame() would then go straight to live play and
  // never take the verdict.
  if (playback_->done()) verdict_ = verdict();
  return true;
}

World* ReplayViewer::world() {
  return app_ ? app_->world() : nullptr;
}

bool ReplayViewer::quitRequested() const {
  return app_ && app_->quitRequested();
}

// The menus and earlier levels of a long run are not worth watching: the
// replay is shown from the scene of the recorded ride on.
void ReplayViewer::fastForwardToRide() {
  // Stops at the first frame whose scene is the ride's, or when step() returns false because the
  // ride was never reached.
  const std::string ride = scenenames::level(replay_.ending.level);
  while (world() && world()->sceneName() != ride && playback_->step()) {
  }
}

void ReplayViewer::frame(double seconds) {
  if (!app_) return;
  if (!playback_->done()) {
    // The step that ends the recording also fixes the verdict, before a live frame can change the
    // App that judgeReplay looks at.
    playback_->step();
    if (playback_->done()) verdict_ = verdict();
  } else {
    app_->frame(seconds);
  }
  placeOrbitCamera();
}

bool ReplayViewer::playedOut() const {
  return !playback_ || playback_->done();
}

// Asked before the recording ends, as when the player leaves early, this judges the App as it
// stands and stores nothing.
std::string ReplayViewer::verdict() const {
  if (verdict_) return *verdict_;
  if (!playback_) return "no replay";
  if (!playback_->trouble().empty()) return playback_->trouble();
  return judgeReplay(*app_, replay_).account;
}

// Zoom is a factor, not a step: 0.9 takes the distance from 14 to 12.6. Heading wraps, so 355 + 8
// gives 3, while pitch stops at 80, short of straight overhead.
void ReplayViewer::turnOrbit(float headingDegrees, float pitchDegrees, float zoom) {
  heading_ = std::fmod(heading_ + headingDegrees, 360.0f);
  pitch_ = std::clamp(pitch_ + pitchDegrees, -10.0f, 80.0f);
  distance_ = std::clamp(distance_ * zoom, 4.0f, 80.0f);
}

// The free camera is an object of the replay's run, above the ride's own
// cameras while it orbits; a new scene takes it away and it is made again.
void ReplayViewer::placeOrbitCamera() {
  World* w = world();
  if (!w) return;
  // The search includes inactive objects because switching the orbit off only deactivates the
  // camera; otherwise switching it on again would create a second one.
  GameObject* object = w->findIncludingInactive(kOrbitCamera);
  const GameObject* car = w->find(names::kLeadCar);
  if (!orbit_ || !car) {
    if (object) object->setActive(false);
    return;
  }
  if (!object) {
    object = &w->createObject(kOrbitCamera);
    object->addComponent<Camera>()->depth = kOrbitDepth;
  }
  object->setActive(true);
  const glm::vec3 target = car->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const float heading = glm::radians(heading_);
  const float pitch = glm::radians(pitch_);
  // A vector of length one, so distance_ is the true distance to the target. It follows the
  // world's axes, not the car's: the view doesn't swing when the car turns. Heading 0 and pitch 0
  // put the eye on the target's -z side.
  const glm::vec3 offset{std::sin(heading) * std::cos(pitch), std::sin(pitch),
                         -std::cos(heading) * std::cos(pitch)};
  const glm::vec3 eye = target + offset * distance_;
  object->transform().setPosition(eye);
  object->transform().setRotation(lookRotation(target - eye));
}

}  // namespace cc
