/*
 * Steps through rotation lists the caller owns, reading an out-of-range position as an empty slot.
 */
#include "promo/AdRotation.h"

#include <cstddef>

namespace cc {

namespace {
constexpr int kMostSteps = 3;
}  // namespace

int rotationEntry(const std::vector<int>& list, int position) {
  if (position < 0 || position >= static_cast<int>(list.size())) return kNoNetwork;
  return list[static_cast<std::size_t>(position)];
}

void advanceRotation(const std::vector<int>& list, int& position, int& steps) {
  const int size = static_cast<int>(list.size());
  // From position 0, {1, 0, 3} rests at 2 after two steps; the step bound also ends an empty list.
  do {
    ++steps;
    ++position;
    if (position >= size) position = 0;
  } while (rotationEntry(list, position) == kNoNetwork && steps < kMostSteps);
}

}  // namespace cc
