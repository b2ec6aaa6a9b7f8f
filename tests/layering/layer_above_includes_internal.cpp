// A layer reaching into the internal/ headers of one it builds on: built as a
// layer that links the probe module it must not compile (the module's own
// Probe.cpp includes the same header and must).

#include "tests/layering/probe/internal/ProbeDetail.h"

static_assert(cc::probe_detail::kAnswer == 42);
