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

// Plays the whole replay into `app` and compares the endings. The app must
// have been made with the replay's saved game (replayStore), seed and frame
// rate.
ReplayVerdict playReplay(App& app, const Replay& replay);
// After the playback: did the ride end as recorded?
ReplayVerdict judgeReplay(App& app, const Replay& replay);

// Why the replay can't be played by this build (another version); empty
// when it can.
std::string refuseReplay(const Replay& replay);

// `coaster --headless --replay FILE`: 0 when the replay reproduces its
// ending, 1 when it diverges, 2 when the file is refused.
int runReplay(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace cc
