#pragma once

#include <iosfwd>

#include "app/headless/CommandLine.h"

namespace cc {

// Exit statuses of the binary.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitExpectationFailed = 1;
inline constexpr int kExitUsage = 2;
// Another running copy of the game holds the save given with --store.
inline constexpr int kExitSaveInUse = 3;

// `coaster --headless [--script FILE | --autoplay [--level N]]`: plays the
// scenario (results on `out`, trouble starting on `err`), lets the game play
// itself (the play-by-play on `out`), or, with neither, runs the
// demonstration for a few seconds with its log on the console. Returns the
// exit status.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace cc
