#pragma once

#include <vector>

namespace cc {

// Ad network codes in the rotation lists.
inline constexpr int kNoNetwork = 0;
inline constexpr int kIronSourceNetwork = 1;
inline constexpr int kAdMobNetwork = 2;
inline constexpr int kVendorNetwork = 3;

// The list's entry at `position`; an empty slot (kNoNetwork) where the list
// has no such position.
int rotationEntry(const std::vector<int>& list, int position);

// Moves a rotation to its next usable network: one step at a time, wrapping
// at the end, until the entry is not an empty slot or `steps` has reached 3.
// The caller resets `steps` before each advance, so a list longer than three
// entries can come to rest on an empty slot, and a list of empty slots rests
// on one.
void advanceRotation(const std::vector<int>& list, int& position, int& steps);

}  // namespace cc
