#pragma once

#include <functional>

namespace cc {

// Told once whether the rewarded video it waited for paid its reward. A
// callback that belongs to a screen should hold a Ref to it and check it:
// the video may end after the screen is gone.
using RewardVideoCallback = std::function<void(bool rewarded)>;

}  // namespace cc
