#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/headless/CommandLine.h"
#include "app/headless/ReplayFile.h"

namespace cc {

class App;

// What became of a replay played back: whether it came to the recorded
// ending, and in words what it came to (or where it went another way).
struct ReplayVerdict {
  bool reproduced = false;
  std::string account;
};

// Plays the replay's frames and inputs into a run of `app` that it launches
// as the recording was launched (same seed, scene, selected level), up to
// the frame the recorded ride ended, and compares the endings. The app must
// have been made with the replay's saved game, seed and frame rate (see
// replaySettings and replayStore).
ReplayVerdict playReplay(App& app, const Replay& replay);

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
