#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/headless/ReplayFile.h"

namespace cc {

class App;
class KeyValueStore;

// Plays a replay into an app frame by frame: launches the run as the
// recording was launched (same scene, selected level), then before each
// frame queues the inputs recorded for it and runs the frame for its
// recorded length, up to the frame the recorded ride ended.
class ReplayPlayback {
 public:
  // Both must outlive the playback.
  ReplayPlayback(App& app, const Replay& replay) : app_(app), replay_(replay) {}

  // False (see trouble) when the build has no scene to start in.
  bool launch();
  // One recorded frame; false once the recording is played out or when an
  // input finds nothing it was meant for (see trouble).
  bool step();
  bool done() const { return frame_ >= replay_.ending.frames || !trouble_.empty(); }
  uint32_t frame() const { return frame_; }
  const std::string& trouble() const { return trouble_; }

 private:
  App& app_;
  const Replay& replay_;
  size_t run_ = 0;
  uint32_t inRun_ = 0;
  size_t nextInput_ = 0;
  uint32_t frame_ = 0;
  std::string trouble_;
};

// The saved game as the recording found it at its launch.
std::unique_ptr<KeyValueStore> replayStore(const Replay& replay);

}  // namespace cc
