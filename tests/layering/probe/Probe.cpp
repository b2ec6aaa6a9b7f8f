/*
 * Passes the internal header's constant out through a public function.
 */
#include "tests/layering/probe/Probe.h"

#include "tests/layering/probe/internal/ProbeDetail.h"

namespace cc {

int probeAnswer() {
  return probe_detail::kAnswer;
}

}  // namespace cc
