#pragma once

// A stand-in engine module with one public and one internal header, for the
// layering tests.

namespace cc {

int probeAnswer();

}  // namespace cc
