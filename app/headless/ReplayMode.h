#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/headless/CommandLine.h"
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

// What became of a replay played back: whether it came to the recorded
// ending, and in words what it came to (or where it went another way).
struct ReplayVerdict {
  bool reproduced = false;
  std::string account;
};

// Plays the whole replay into `app` and compares the endings. The app must
// have been made with the replay's saved game (replayStore), seed and frame
// rate.
ReplayVerdict playReplay(App& app, const Replay& replay);
// After the playback: did the ride end as recorded?
ReplayVerdict judgeReplay(App& app, const Replay& replay);

// Why the replay can't be played by this build (another version); empty
// when it can.
std::string refuseReplay(const Replay& replay);

// The ending in words: "level 3 completed (parked), coins +120, in
// LevelComplete at frame 4200".
std::string describeEnding(const ReplayEnding& ending);

// `coaster --headless --replay FILE`: 0 when the replay reproduces its
// ending, 1 when it diverges, 2 when the file is refused.
int runReplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace cc
