#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/headless/ReplayFile.h"
#include "platform/services/HeadlessServices.h"

namespace cc {

class App;
class ReplayPlayback;
class World;

// A kept replay played back in the window: a run of its own (its saved game
// in memory, services that reach nothing outside), the recorded frames one
// per window frame, the frames before the ride played at once. The ride's own
// cameras show it, or a free camera that orbits the lead car. Once played
// out, the run goes on live.
class ReplayViewer {
 public:
  ReplayViewer();
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // Reads, checks and launches the replay; false with the reason.
  bool start(const std::filesystem::path& file, std::string& error);

  World* world();
  bool quitRequested() const;
  // One frame: the next recorded one while there are some, else a live one
  // of `seconds`.
  void frame(double seconds);
  // The recording is played out (or went another way).
  bool playedOut() const;
  // What the playback came to, once played out.
  std::string verdict() const;

  // The free camera round the lead car: on and off, turned and drawn in.
  void toggleOrbit() { orbit_ = !orbit_; }
  bool orbiting() const { return orbit_; }
  void turnOrbit(float headingDegrees, float pitchDegrees, float zoom);

 private:
  void fastForwardToRide();
  void placeOrbitCamera();

  HeadlessServices services_;
  std::unique_ptr<App> app_;
  Replay replay_;
  std::unique_ptr<ReplayPlayback> playback_;
  // Judged the moment the recording is played out.
  std::optional<std::string> verdict_;
  bool orbit_ = false;
  float heading_ = 30.0f;
  float pitch_ = 20.0f;
  float distance_ = 14.0f;
};

}  // namespace cc
