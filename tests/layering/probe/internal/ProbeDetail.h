#pragma once

// Only the probe module itself may include this.

namespace cc::probe_detail {

inline constexpr int kAnswer = 42;

}  // namespace cc::probe_detail
