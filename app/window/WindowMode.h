#pragma once

#include <iosfwd>

#include "app/headless/CommandLine.h"
#include "app/window/WindowOptions.h"

namespace cc {

// Whether this machine can show the game: a display and OpenGL 3.3. The
// (hidden) window opened to find out is kept for runWindow, which shows it.
bool windowCanOpen();

// `coaster` with a display: the game in a window, from build position 0 (or
// --scene). Runs until the game or the player quits; with --screenshot it
// plays without waiting, writes the frame and exits. Returns the exit status.
int runWindow(const Options& options, const WindowOptions& window, std::ostream& out,
              std::ostream& err);

}  // namespace cc
